#include "shop/UpgradeUnlocker.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"
#include "progress/PreferenceKeys.h"
#include "progress/SaveManager.h"
#include "services/AudioAlchemist.h"
#include "shop/Customizer.h"
#include "shop/GUIPainter.h"
#include "shop/ShopCatalogue.h"
#include "shop/UpgradeSelector.h"

namespace quorvel {

using namespace platform;

namespace {

void PlayFx(ParticleSystem* fx) {
  if (!fx) throw MissingReference("a shop feedback particle system");
  fx->Play();
}

}  // namespace

void UpgradeUnlocker::UnlcokerFunc() {
  const ShopCatalogue::Item* item = ShopCatalogue::Find(static_cast<int>(upgrades));
  if (!item) return;
  if (ShopCatalogue::IsOwned(*item, *saveManager)) {
    // Applying: colour sets and skins; an owned ambiance or power-up has nothing to apply.
    if (item->kind == ShopCatalogue::Kind::Colour) {
      customizer->ApplyRadiance(item->radiance);
      PlayFx(this->*item->appliedFx);
      Preferences::SetInt(PreferenceKeys::kRadiance, item->radiance);
    } else if (item->kind == ShopCatalogue::Kind::Skin) {
      ApplySkin(item->skinIndex, this->*item->appliedFx);
    }
    return;
  }
  if (!TryToUnlockRadiance(item->price, std::string(item->key))) return;
  // A bought power-up plays its burst before its icon lights; every other item the other way.
  const int value = static_cast<int>(item->upgrade);
  if (item->kind == ShopCatalogue::Kind::PowerUp) {
    PlayFx(this->*item->unlockedFx);
    guiPainter->Paint(value);
  } else {
    guiPainter->Paint(value);
    PlayFx(this->*item->unlockedFx);
  }
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, item->unlockedSound);
}

void UpgradeUnlocker::ApplySkin(int index, ParticleSystem* fx) {
  for (GameObject* skin : playerSkins)
    if (skin) skin->SetActive(false);
  GameObject* chosen = At(playerSkins, index);
  if (!chosen) throw MissingReference("ship skin " + std::to_string(index));
  chosen->SetActive(true);
  PlayFx(fx);
}

bool UpgradeUnlocker::TryToUnlockRadiance(int amount, std::string _unlock) {
  if (saveManager->Stars() < amount) return false;
  {
    // One save for both steps: the file never holds the payment without the item.
    SaveManager::SaveBatch purchase(*saveManager);
    saveManager->ItemPurchased(amount);
    saveManager->SkillActivator(std::move(_unlock));
  }
  selector->AddaptiveUI();
  currentStars->text = std::to_string(saveManager->Stars());
  return true;
}

}  // namespace quorvel

/*
 * Drives the detail panel from one selection. PickUpgrade stores the item, shows its record and
 * passes it to the unlocker, then AddaptiveUI sets the button, price badge and sliders. The
 * unlocker calls AddaptiveUI again after a purchase, so ownership is read afresh from the profile
 * and "Obtain" can turn into "Apply". The text effects restart a moment later, from a routine.
 */
#include "shop/UpgradeSelector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Typewriter.h"
#include "progress/SaveManager.h"
#include "shop/ShopCatalogue.h"
#include "shop/UpgradeUnlocker.h"

namespace quorvel {

using namespace platform;

void UpgradeSelector::PickUpgrade(int upgradePick) {
  if (upgradePick < 0 || upgradePick >= kUpgradeCount) return;
  // The free items start their text effect without stopping an earlier one, so this stop keeps a
  // quick change of item from leaving two effects waiting.
  StopAllRoutines();
  selectedUpgrade = static_cast<Upgrade>(upgradePick);
  At(upgradesUIConstructor, upgradePick)
      .BuildUI(*upgradeNameUI, *upgradeIcon, *upgradeDescriptionUI);
  // The action button works on the unlocker's own copy of the selection, so both must change
  // together, or it would apply or buy a different item from the one shown.
  upgradeUnlocker->upgrades = selectedUpgrade;
  AddaptiveUI();
}

void UpgradeSelector::AddaptiveUI() {
  // With each slider hidden first, the branches below only have to show the one they need.
  for (Slider* s : ambianceSliders) {
    if (!s) throw MissingReference("an ambiance slider of the shop panel");
    s->gameObject().SetActive(false);
  }
  const ShopCatalogue::Item* item = ShopCatalogue::Find(static_cast<int>(selectedUpgrade));
  if (!item) return;
  // The free items are settled before the catalogue's price and ownership are used: Blue and
  // Default_Skin can be applied, while Bloom only has its slider.
  switch (selectedUpgrade) {
    case Upgrade::Blue:
    case Upgrade::Default_Skin:
      buttonPurchlockText->text = std::string(kApply);
      StartRoutine(TextEffectsRoutine());
      buttonPurchlock->SetActive(true);
      starsAmount->SetActive(false);
      return;
    case Upgrade::Bloom:
      ShowSlider(0);
      StartRoutine(TextEffectsRoutine());
      starsAmount->SetActive(false);
      buttonPurchlock->SetActive(false);
      return;
    default:
      break;
  }
  const bool owned = ShopCatalogue::IsOwned(*item, *saveManager);
  const std::string price(item->priceText);
  switch (item->kind) {
    case ShopCatalogue::Kind::Colour:
      CheckRadiance(owned, price);
      return;
    case ShopCatalogue::Kind::Ambiance:
      // Bloom has already returned, so the remaining ambiances are Saturation with slider 1 and
      // Shift with slider 2.
      CheckAmbiance(owned, price, selectedUpgrade == Upgrade::Saturation ? 1 : 2);
      return;
    case ShopCatalogue::Kind::Skin:
      CheckSkins(owned, price);
      return;
    case ShopCatalogue::Kind::PowerUp:
      CheckPowers(owned, price);
      return;
  }
}

void UpgradeSelector::ApplyState() {
  buttonPurchlockText->text = std::string(kApply);
  buttonPurchlock->SetActive(true);
  starsAmount->SetActive(false);
}

void UpgradeSelector::ObtainState(const std::string& amount) {
  buttonPurchlockText->text = std::string(kObtain);
  starsAmount->SetActive(true);
  buttonPurchlock->SetActive(true);
  starsToUnlock->text = amount;
}

void UpgradeSelector::ShowSlider(int index) {
  Slider* s = At(ambianceSliders, index);
  if (!s) throw MissingReference("ambiance slider " + std::to_string(index));
  s->gameObject().SetActive(true);
}

void UpgradeSelector::CheckRadiance(bool _radiance, std::string amount) {
  StopAllRoutines();
  if (_radiance)
    ApplyState();
  else
    ObtainState(amount);
  StartRoutine(TextEffectsRoutine());
}

void UpgradeSelector::CheckAmbiance(bool _ambiance, std::string amount, int index) {
  StopAllRoutines();
  if (_ambiance) {
    ShowSlider(index);
    starsAmount->SetActive(false);
    buttonPurchlock->SetActive(false);
  } else {
    // The slider stays hidden until the ambiance is bought, as AddaptiveUI has already switched it
    // off.
    ObtainState(amount);
  }
  StartRoutine(TextEffectsRoutine());
}

void UpgradeSelector::CheckSkins(bool skins, std::string amount) {
  StopAllRoutines();
  if (skins)
    ApplyState();
  else
    ObtainState(amount);
  StartRoutine(TextEffectsRoutine());
}

void UpgradeSelector::CheckPowers(bool _powers, std::string _amount) {
  StopAllRoutines();
  // An owned power-up has nothing to apply, so the button goes away along with the price.
  if (_powers) {
    starsAmount->SetActive(false);
    buttonPurchlock->SetActive(false);
  } else {
    ObtainState(_amount);
  }
  StartRoutine(TextEffectsRoutine());
}

Routine UpgradeSelector::TextEffectsRoutine() {
  // Counted in real time, so the effects still restart when the time scale is 0, as Update sets it
  // on Space.
  co_await RealSeconds{kTextEffectDelay};
  nameEffect->Restart();
  descriptionEffect->Restart();
  // Checked after the delay, when the button's new state is in place: it is hidden for Bloom and
  // for owned ambiances and power-ups.
  if (purchaseEffect->isActiveAndEnabled()) purchaseEffect->Restart();
}

// The pulse, and the shop's freeze key (tested once per pulsed material, as it always was).
void UpgradeSelector::Update() {
  for (const std::shared_ptr<Material>& m : pingPongMats) {
    if (m) pingPongClass.PingPongMaterial(*m);
    if (Keyboard::GetKeyDown(Key::Space)) Time::SetTimeScale(0);
  }
}

}  // namespace quorvel

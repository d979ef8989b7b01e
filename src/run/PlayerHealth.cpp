/*
 * Keeps the life count and runs each death as one timed routine, started by a hit or by a respawn
 * request. The state blocks a second death while one is running, and the dead flag that GetState
 * returns is set and cleared along with it. Gun and movement come back before the hit colliders
 * do, so the player can steer clear of hazards while flickering.
 */
#include "run/PlayerHealth.h"

#include <algorithm>
#include <string>

#include "assets/SoundNames.h"
#include "platform/core/Transform.h"
#include "run/BonusManager.h"
#include "run/PlayerHyperspace.h"
#include "run/PlayerRotation.h"
#include "run/PlayerShoot.h"
#include "run/PlayerSpeed.h"
#include "services/AchievementIds.h"
#include "services/AudioAlchemist.h"
#include "services/TrophyManager.h"

namespace quorvel {

using platform::GameObject;
using platform::Ref;

void PlayerHealth::OnEnable() {
  SetFlicker(false);
}

void PlayerHealth::Start() {
  // From here on maxLives is the running count; live keeps the starting value.
  maxLives = live;
  RefreshLifeIcons();
}

// Every icon off, then the first maxLives on (all of them when there are more lives than icons).
void PlayerHealth::RefreshLifeIcons() {
  for (GameObject* icon : lives) Ref<GameObject>(icon)->SetActive(false);
  const int shown = std::clamp(maxLives, 0, static_cast<int>(lives.size()));
  for (int i = 0; i < shown; ++i) Ref<GameObject>(platform::At(lives, i))->SetActive(true);
}

void PlayerHealth::SetFlicker(bool on) {
  for (const auto& mat : mats) {
    Ref<platform::Material> m(mat.get());
    if (on)
      m->EnableKeyword(platform::Material::kFlickerOn);
    else
      m->DisableKeyword(platform::Material::kFlickerOn);
  }
}

void PlayerHealth::SetControls(bool on) {
  shoot->SetEnabled(on);
  speed->SetEnabled(on);
  rotation->SetEnabled(on);
  hyperspace->SetEnabled(on);
}

void PlayerHealth::NewLife() {
  if (maxLives > kMaxLives - 1) return;
  ++maxLives;
  RefreshLifeIcons();
  // Only a raise from 4 to 5 gets here with the count full, and a single earlier death rules the
  // trophy out.
  if (!untouchable && maxLives >= kMaxLives) {
    TrophyManager::Instance.Call(&TrophyManager::UnlockTrophy,
                                 std::string_view(AchievementIds::achievement_untouchable));
  }
}

void PlayerHealth::TriggerRespawn() {
  StartRoutine(Death());
}

platform::Routine PlayerHealth::Death() {
  // Without this, two colliders hit together would each take a life.
  if (state == PlayerState::Death) co_return;  // a second hit during a death costs nothing
  untouchable = true;
  state = PlayerState::Death;
  speed->StopAlphaEngine();  // no velocity, no flame
  internalDeath = true;
  for (platform::Collider2D* collider : colliders) Ref(collider)->SetEnabled(false);
  for (platform::SpriteRenderer* sprite : sprites) Ref(sprite)->SetEnabled(false);
  SetControls(false);
  vfxDestroyed->Play();
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kPlayerDeath);
  AudioAlchemist::Instance.Call(&AudioAlchemist::StopSound, SoundNames::kTrust);
  // Lowered before the icons and the last-life test use it: from 1 it drops to 0 and the routine
  // ends below, with the state left at Death so that later calls return at once.
  --maxLives;
  BonusManager::Instance.Call(&BonusManager::ResetMemento);
  RefreshLifeIcons();
  if (maxLives <= 0) {
    gameoverManager->SetActive(true);  // the ship stays dead, hidden and without colliders
    co_return;
  }
  co_await platform::Seconds{kHiddenTime};
  SetFlicker(true);
  for (platform::SpriteRenderer* sprite : sprites) Ref(sprite)->SetEnabled(true);
  SetControls(true);
  // Only position and rotation are reset here.
  playerHolder->transform().SetPositionAndRotation({0, 0, 0}, 0);
  co_await platform::Seconds{kFlickerTime};
  SetFlicker(false);
  for (platform::Collider2D* collider : colliders) Ref(collider)->SetEnabled(true);
  // Set after the colliders are back on; from now on a new hit can start another death.
  state = PlayerState::Live;
  internalDeath = false;
}

}  // namespace quorvel

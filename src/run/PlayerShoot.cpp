/*
 * Turns fire input into spawned bullets, paced by a cooldown. In manual mode Fire shoots straight
 * from the press; in automatic mode it only sets a latch, and Update shoots for as long as the
 * latch holds. Both ways end in FireBullet, which drops the shot while the cooldown runs.
 */
#include "run/PlayerShoot.h"

#include "assets/SoundNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/Preferences.h"
#include "progress/PreferenceKeys.h"
#include "run/PlayerHyperspace.h"
#include "services/AudioAlchemist.h"
#include "services/Gamepad.h"
#include "services/Spawner.h"

namespace quorvel {

using namespace platform;

PlayerShoot::PlayerShoot() = default;
PlayerShoot::~PlayerShoot() = default;

void PlayerShoot::Awake() {
  gamepad = std::make_unique<Gamepad>();
  gamepad->Player().Fire().performed.AddListener(
      [this](const Gamepad::CallbackContext&) { Fire(); });
  gamepad->Player().Fire().canceled.AddListener(
      [this](const Gamepad::CallbackContext&) { CancelFire(); });
}

void PlayerShoot::OnEnable() {
  gamepad->Enable();
}
void PlayerShoot::OnDisable() {
  gamepad->Disable();
}

void PlayerShoot::Start() {
  // The saved numbers run opposite to FireState, where Manual is 0 and Automatic is 1, so casting
  // the value would swap the modes.
  switch (Preferences::GetInt(PreferenceKeys::kFireType)) {
    case 0:
      state = FireState::Automatic;
      break;
    case 1:
      state = FireState::Manual;
      break;
    default:
      break;  // anything else keeps the scene's mode
  }
}

void PlayerShoot::Fire() {
  if (hyperSpace->GetHyperSpaceState()) return;
  if (state == FireState::Automatic)
    automatic = true;
  else
    FireBullet();
}

void PlayerShoot::CancelFire() {
  if (state != FireState::Manual) automatic = false;
}

void PlayerShoot::Update() {
  if (cooldown) {
    fireRate += Time::deltaTime();
    // With a period of 0.25 s and 0.1 s frames the count goes 0.1, 0.2, 0.3, so the gun is ready
    // on the third frame; the extra 0.05 s is dropped.
    if (fireRate > fireRateInternal) {
      cooldown = false;
      fireRate = 0;
    }
  }
  // Must come before the shot below. A jump ends the stream, and a new press is needed afterwards.
  if (hyperSpace->GetHyperSpaceState() && state == FireState::Automatic) automatic = false;
  if (automatic) FireBullet();
  if (state == FireState::Manual) automatic = false;
}

void PlayerShoot::FireBullet() {
  if (cooldown) return;
  cooldown = true;
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kPlayerBullet);
  if (shootType == ShootType::Double) {
    Transform* first = At(doublePosition, 0);
    Transform* second = At(doublePosition, 1);
    // Both muzzles are checked before the first spawn, so a missing one never yields half a pair.
    if (!first || !second) throw MissingReference("PlayerShoot double muzzle not set");
    Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, bulletType, *first);
    Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, bulletType, *second);
  } else {
    Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, bulletType, *bulletPosition);
  }
  bulletSingleCore->Play();
}

}  // namespace quorvel

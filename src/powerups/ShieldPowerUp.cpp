/*
 * Connects the Shield action to the base's trigger gate and runs each raised shield as one
 * routine, from switching shieldObject on to switching it off again.
 */
#include "powerups/ShieldPowerUp.h"

#include "assets/SoundNames.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "powerups/PowerUpFeedbacks.h"
#include "progress/SaveManager.h"
#include "services/AudioAlchemist.h"
#include "services/Gamepad.h"

namespace quorvel {

using namespace platform;

namespace {
void PlayAll(const std::vector<ParticleSystem*>& systems) {
  for (ParticleSystem* p : systems) {
    // An unset entry throws instead of being skipped, after the entries before it have already
    // started.
    if (!p) throw MissingReference("a shield particle system is not set");
    p->Play();
  }
}
}  // namespace

void ShieldPowerUp::AssignBindings() {
  gamepad->Player().Shield().performed.AddListener(
      [this](const Gamepad::CallbackContext&) { CheckIfWeCanTrigger(); });
}

bool ShieldPowerUp::GetPowerUp() {
  return saveManager->CanShield();
}

void ShieldPowerUp::TriggerPowerUp() {
  // Without this, an earlier ShieldRoutine still waiting would lower the new shield at its own end
  // time.
  StopAllRoutines();
  StartRoutine(ShieldRoutine());
  PowerUpFeedbacks::Instance.Call(&PowerUpFeedbacks::TriggerBloom);
}

Routine ShieldPowerUp::ShieldRoutine() {
  shieldObject->SetActive(true);
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kShieldOn);
  PlayAll(shieldOn);
  co_await Seconds{shieldDuration};
  // With shieldDuration at 5, the shield falls about 5.3 s after it rose.
  co_await Seconds{kShieldTail};
  shieldObject->SetActive(false);
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kShieldOff);
  PowerUpFeedbacks::Instance.Call(&PowerUpFeedbacks::TriggerBloom);
  PlayAll(shieldOff);
}

}  // namespace quorvel

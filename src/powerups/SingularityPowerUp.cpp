/*
 * Connects the Singularity action to the base's trigger gate; a press that passes, which needs
 * CanSingularity to hold, plays the shot sound and spawns the spark.
 */
#include "powerups/SingularityPowerUp.h"

#include "assets/SoundNames.h"
#include "platform/core/Transform.h"
#include "progress/SaveManager.h"
#include "services/AudioAlchemist.h"
#include "services/Gamepad.h"
#include "services/PoolObjectType.h"
#include "services/Spawner.h"

namespace quorvel {

using namespace platform;

void SingularityPowerUp::AssignBindings() {
  gamepad->Player().Singularity().performed.AddListener(
      [this](const Gamepad::CallbackContext&) { CheckIfWeCanTrigger(); });
}

bool SingularityPowerUp::GetPowerUp() {
  return saveManager->CanSingularity();
}

void SingularityPowerUp::TriggerPowerUp() {
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kSingularityShoot);
  // No black hole is opened here: SingularityTrayectory spawns it when the spark's flight time is
  // up.
  Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, PoolObjectType::SingularityIgnite,
                         *singularitySpawnPoint);
}

}  // namespace quorvel

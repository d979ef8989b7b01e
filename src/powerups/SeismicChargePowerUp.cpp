/*
 * Connects the Bomb action to the base's trigger gate; a press that passes, which needs CanBeam to
 * hold, has the spawner bring out a Charge at the player's transform.
 */
#include "powerups/SeismicChargePowerUp.h"

#include "platform/core/Transform.h"
#include "progress/SaveManager.h"
#include "services/Gamepad.h"
#include "services/PoolObjectType.h"
#include "services/Spawner.h"

namespace quorvel {

using namespace platform;

void SeismicChargePowerUp::AssignBindings() {
  gamepad->Player().Bomb().performed.AddListener(
      [this](const Gamepad::CallbackContext&) { CheckIfWeCanTrigger(); });
}

bool SeismicChargePowerUp::GetPowerUp() {
  return saveManager->CanBeam();
}

void SeismicChargePowerUp::TriggerPowerUp() {
  Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, PoolObjectType::Charge, *player);
}

}  // namespace quorvel

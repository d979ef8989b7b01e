/*
 * Ties the Magnet input to the base class's firing checks, with ownership read from the save, and
 * drops the ring at the player.
 */
#include "powerups/MagnetPowerUp.h"

#include "assets/SoundNames.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/SaveManager.h"
#include "services/AudioAlchemist.h"
#include "services/Gamepad.h"
#include "services/PoolObjectType.h"
#include "services/Spawner.h"

namespace quorvel {

using namespace platform;

void MagnetPowerUp::AssignBindings() {
  gamepad->Player().Magnet().performed.AddListener(
      [this](const Gamepad::CallbackContext&) { CheckIfWeCanTrigger(); });
}

bool MagnetPowerUp::GetPowerUp() {
  return saveManager->CanMagnet();
}

// CheckIfWeCanTrigger calls this after UpdateGUI has spent the full charge of 100, so the meter is
// already down here.
void MagnetPowerUp::TriggerPowerUp() {
  Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, PoolObjectType::Magnet, *player);
  rb->SetVelocity({0, 0});
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kMagnet);
}

}  // namespace quorvel

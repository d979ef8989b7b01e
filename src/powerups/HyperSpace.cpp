/*
 * Routes the Hyperspace input through the base class's firing checks and, when they pass, calls
 * the ship's jump.
 */
#include "powerups/HyperSpace.h"

#include "run/PlayerHyperspace.h"
#include "services/Gamepad.h"

namespace quorvel {

void HyperSpace::AssignBindings() {
  gamepad->Player().Hyperspace().performed.AddListener(
      [this](const Gamepad::CallbackContext&) { CheckIfWeCanTrigger(); });
}

void HyperSpace::TriggerPowerUp() {
  hyper->HyperSpace();
}

}  // namespace quorvel

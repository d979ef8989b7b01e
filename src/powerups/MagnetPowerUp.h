#pragma once

#include "platform/core/Ref.h"
#include "powerups/PowerUp.h"

namespace platform {
class Rigidbody2D;
class Transform;
}  // namespace platform

namespace quorvel {

// The magnet, bought in the shop: stops the ship and drops a growing ring that switches on the
// pull of every star it reaches.
class MagnetPowerUp : public PowerUp {
 public:
  platform::Ref<platform::Transform> player;  // where the ring is dropped
  platform::Ref<platform::Rigidbody2D> rb;    // the ship's body, stopped on firing

  void AssignBindings() override;
  [[nodiscard]] bool GetPowerUp() override;
  void TriggerPowerUp() override;
};

}  // namespace quorvel

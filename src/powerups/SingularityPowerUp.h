#pragma once

#include "platform/core/Ref.h"
#include "powerups/PowerUp.h"

namespace platform {
class Transform;
}

namespace quorvel {

// The singularity, bought in the shop: launches a spark from the ship's nose that collapses
// into a black hole.
class SingularityPowerUp : public PowerUp {
 public:
  platform::Ref<platform::Transform> singularitySpawnPoint;  // its up direction is the flight's

  void AssignBindings() override;
  [[nodiscard]] bool GetPowerUp() override;
  void TriggerPowerUp() override;
};

}  // namespace quorvel

#pragma once

#include "platform/core/Ref.h"
#include "powerups/PowerUp.h"

namespace platform {
class Transform;
}

namespace quorvel {

// The seismic charge, bought in the shop: drops a charge where the ship is; the charge does
// the rest.
class SeismicChargePowerUp : public PowerUp {
 public:
  platform::Ref<platform::Transform> player;  // where the charge is dropped

  void AssignBindings() override;
  [[nodiscard]] bool GetPowerUp() override;
  void TriggerPowerUp() override;
};

}  // namespace quorvel

#pragma once

#include "platform/core/Ref.h"
#include "powerups/PowerUp.h"

namespace quorvel {

// The hyperspace power-up, owned from the start: a full meter asks the ship for its jump.
class HyperSpace : public PowerUp {
 public:
  platform::Ref<PlayerHyperspace> hyper;  // the ship's jump

  void AssignBindings() override;
  [[nodiscard]] bool GetPowerUp() override { return true; }
  void TriggerPowerUp() override;
};

}  // namespace quorvel

#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "powerups/PowerUp.h"

namespace quorvel {

// The shield: raises the ship's shield object for a while. The protection itself lies in those
// who look at the object: the ship's collider, enemy bullets and the power-up gate.
class ShieldPowerUp : public PowerUp {
 public:
  // Seconds the shield stays up after its duration, before it falls.
  static constexpr float kShieldTail = 0.3f;

  float shieldDuration = 0;
  platform::Ref<platform::GameObject> shieldObject;
  std::vector<platform::ParticleSystem*> shieldOn;
  std::vector<platform::ParticleSystem*> shieldOff;

  void AssignBindings() override;
  [[nodiscard]] bool GetPowerUp() override;
  // Cuts a running shield short and raises it afresh.
  void TriggerPowerUp() override;

  // Raises the shield for shieldDuration and a short tail, then lowers it with its sound, the
  // bloom flash and the shieldOff bursts.
  platform::Routine ShieldRoutine();
};

}  // namespace quorvel

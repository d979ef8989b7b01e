#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace quorvel {

class Gamepad;
class PlayerHyperspace;
class PlayerSpeed;

// Turns the ship at once to face the stick; in automatic mode the pushed stick also thrusts.
class PlayerRotation : public platform::Component {
 public:
  enum class SpeedType { Manual = 0, Automatic = 1 };

  PlayerRotation();
  ~PlayerRotation() override;

  std::unique_ptr<Gamepad> gamepad;
  // The last stick value; exactly (0, 0) once released.
  platform::Vector2 rotate;
  SpeedType state = SpeedType::Manual;
  platform::Ref<PlayerSpeed> speed;
  // Thrust is on because this component switched it on in automatic mode.
  bool automatic = false;
  platform::Ref<PlayerHyperspace> hyperSpace;

  void SetManualMovement() { state = SpeedType::Manual; }
  void SetAutomaticMovement() { state = SpeedType::Automatic; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Turn();
};

}  // namespace quorvel

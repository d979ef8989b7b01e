#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "services/PoolObjectType.h"

namespace quorvel {

// The special hazard's flight: from where it was placed, straight through the centre of the
// field to the mirrored point, at a speed drawn for each flight; on arrival it goes back to the
// pool.
class SpecialHazardsEmmiter : public platform::Component {
 public:
  // Bounds of a flight's speed, world units per second.
  static constexpr float kMinSpeed = 8.0f;
  static constexpr float kMaxSpeed = 12.0f;
  // Squared distance under which the flight has arrived.
  static constexpr float kArrived = 0.0000000001f;

  PoolObjectType type = PoolObjectType::asteroids_rain;
  platform::Vector3 initialPosition;
  platform::Vector3 targetPosition;
  bool isMoving = false;
  float speed = 0;

  void OnEnable() override;
  void Update() override;
};

}  // namespace quorvel

#pragma once

#include "platform/core/Component.h"

namespace quorvel {

// Circles its object around its parent bullet at a constant rate of scaled time.
class RotationOfBullet : public platform::Component {
 public:
  float rotationSpeed = 0;  // degrees per second
  void Update() override;
};

}  // namespace quorvel

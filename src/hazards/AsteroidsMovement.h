#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody2D;
}

namespace quorvel {

// Gives an asteroid one random push and spin each time it is switched on, and stops it when it
// is switched off; the physics carries it in between.
class AsteroidsMovement : public platform::Component {
 public:
  platform::Ref<platform::Rigidbody2D> rb;
  float speed = 0;   // largest push, as an impulse
  float torque = 0;  // largest spin impulse

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quorvel

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody2D;
}

namespace quorvel {

// The singularity's spark in flight: flies straight on for a set time, then opens a black hole
// where it got to and goes back to the pool.
class SingularityTrayectory : public platform::Component {
 public:
  platform::Ref<platform::Rigidbody2D> rb;
  float speed = 0;
  float timeBeforeExplode = 0;
  float elapsedTime = 0;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override { elapsedTime = 0; }
};

}  // namespace quorvel

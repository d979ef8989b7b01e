#pragma once

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace quorvel {

// The black hole's pull on an asteroid. The singularity switches it on; it then drags the
// asteroid toward the black hole, harder over time, and switches itself off in the first frame
// in which no black hole is left.
class AsteroidsSucker : public platform::Component {
 public:
  bool blackHole = false;  // mirrors the switch
  float force = 0;         // pull rate at which the ramp stops
  float increaseBySeconds = 0;
  float internalForce = 0;
  AsteroidsSucker* sucker = nullptr;     // this component, set at creation
  platform::GameObject* hole = nullptr;  // the black hole found in the last frame

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace quorvel

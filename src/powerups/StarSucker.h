#pragma once

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace platform {
class GameObject;
}

namespace quorvel {

// Draws its star toward the ship once a magnet ring switches it on: the pull rate ramps up
// from zero each time it is switched on, and the star closes a growing share of the distance
// every frame.
class StarSucker : public platform::Component {
 public:
  float force = 0;              // the pull rate at which the ramp stops
  float increaseBySeconds = 0;  // pull rate gained per second
  float internalForce = 0;      // the current pull rate
  platform::GameObject* player = nullptr;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  platform::LifeToken playerLife_;
};

}  // namespace quorvel

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Math.h"

namespace platform {

class Camera;

// A camera rig's impulse source: each impulse jolts the picture along its velocity and settles
// again — a quick attack, a short hold, a decay, shaken a little along the way. The velocity's
// length is the jolt's size in world units. Acts on the camera of its object (or below it),
// else the main camera; scaled time.
class ImpulseSource : public Component {
 public:
  Vector3 defaultVelocity{0, -1, 0};
  float attackTime = 0.05f;
  float sustainTime = 0.2f;
  float decayTime = 0.7f;
  float frequency = 6;  // wobbles per second along the velocity

  void GenerateImpulse() { GenerateImpulse(defaultVelocity); }
  void GenerateImpulse(float force) { GenerateImpulse(defaultVelocity * force); }
  void GenerateImpulse(Vector3 velocity);
  [[nodiscard]] int activeImpulses() const { return static_cast<int>(impulses_.size()); }
  [[nodiscard]] Vector2 currentOffset() const { return offset_; }

  // Advances the impulses by dt seconds and moves the camera (LateUpdate does this each frame).
  void Advance(float dt);

  void LateUpdate() override;
  void OnDisable() override;
  ~ImpulseSource() override;

 private:
  struct Impulse {
    Vector2 velocity;
    float age = 0;
    int seed = 0;
  };
  [[nodiscard]] float Envelope(float age) const;

  std::vector<Impulse> impulses_;
  Vector2 offset_;
  Camera* applied_ = nullptr;
  LifeToken appliedLife_;
};

}  // namespace platform

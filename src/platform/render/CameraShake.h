#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Math.h"

namespace platform {

class Camera;

// Shakes a camera's picture: each shake is smooth noise of a magnitude, moving faster with its
// roughness, that fades in and then out. Position offsets are magnitude × positionInfluence
// world units, rotation magnitude × rotationInfluence degrees. Runs on scaled time, so a paused
// game holds still. Acts on the camera of its object (or below it), else the main camera.
class CameraShake : public Component {
 public:
  Vector2 positionInfluence{0.15f, 0.15f};
  float rotationInfluence = 1.0f;

  // Room for a chain of explosions up front: the first big one is no time to grow the list.
  CameraShake() { shakes_.reserve(kReservedShakes); }

  void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  [[nodiscard]] int activeShakes() const { return static_cast<int>(shakes_.size()); }
  [[nodiscard]] Vector2 currentOffset() const { return offset_; }
  [[nodiscard]] float currentRotation() const { return rotation_; }

  // Advances the shakes by dt seconds and moves the camera (LateUpdate does this each frame).
  void Advance(float dt);

  void LateUpdate() override;
  void OnDisable() override;
  ~CameraShake() override;

  // Smooth noise in -1..1, for shakes and impulses.
  [[nodiscard]] static float Noise(float x, int seed);

 private:
  struct Shake {
    float magnitude, roughness, fadeIn, fadeOut;
    float age = 0, tick = 0;
    int seed = 0;
  };
  Camera* Target() const;

  static constexpr std::size_t kReservedShakes = 16;
  std::vector<Shake> shakes_;
  Vector2 offset_;
  float rotation_ = 0;
  Camera* applied_ = nullptr;
  LifeToken appliedLife_;
};

}  // namespace platform

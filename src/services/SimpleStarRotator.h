#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace quorvel {

// Keeps a transform turning about its own z axis at a constant rate, on game time (stops while
// paused) or on real time (turns on through a pause).
class SimpleStarRotator : public platform::Component {
 public:
  enum class State : std::int32_t { Scaled = 0, Unscaled = 1 };

  State state = State::Scaled;
  platform::Ref<platform::Transform> rectTransform;
  float rotationAngle = 0;  // degrees per second; negative turns the other way
  bool randomRotation = false;

  void OnEnable() override;
  void Update() override;
};

}  // namespace quorvel

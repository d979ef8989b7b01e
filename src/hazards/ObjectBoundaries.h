#pragma once

#include "platform/core/Component.h"

namespace platform {
class Camera;
}

namespace quorvel {

// Wraps its object around the edges of the field: by the main camera's view, or by a fixed
// rectangle in world units (also read by the teleporting UFO for its arrivals).
class ObjectBoundaries : public platform::Component {
 public:
  float top = 0;
  float right = 15;
  float down = 0;
  float left = -15;
  bool fixedView = false;
  platform::Camera* _camera = nullptr;

  void Awake() override;
  void Update() override;

  // The rectangle wrap of one coordinate: lo + wrap(v - lo, hi - lo). A span that is not
  // positive leaves the value as it is.
  [[nodiscard]] static float WrapAxis(float v, float lo, float hi);
};

}  // namespace quorvel

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class RenderBackend;
}

namespace quorvel {

// Stand-in field until the real scenes are built: a few neon shapes drifting and spinning, so
// a window check has something to look at.
class Placeholder : public platform::Component {
 public:
  void Awake() override;
  void Update() override;
  void Draw(platform::RenderBackend& backend) const;

 private:
  struct Shape {
    platform::Vector2 position, velocity;
    float angle = 0, spin = 0, radius = 1;
    int sides = 3;
    platform::Color color;
  };
  std::vector<Shape> shapes_;
};

}  // namespace quorvel

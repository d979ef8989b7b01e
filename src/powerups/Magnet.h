#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "powerups/GrowingRing.h"

namespace platform {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace quorvel {

// The magnet ring: grows where it was dropped, switches on the pull of each star it reaches
// (once per collider and growth), fades over its last stretch and goes back to the pool.
class Magnet : public platform::Component {
 public:
  // The child that draws the ring.
  static constexpr std::string_view kSpriteChild = GrowingRing::kSpriteChild;

  platform::Transform* magnetTransform = nullptr;  // found at creation
  float range = 0;
  float rangeSpeed = 0;
  float rangeMax = 0;
  float fadeRange = 0;
  platform::SpriteRenderer* pulseRenderer = nullptr;  // found at creation
  platform::Color pulseColor;
  std::vector<platform::Collider2D*> hazards;

  // Sends the ring back to the pool's magnet entry.
  void ReturnMagnetPool();

  void Awake() override;
  void Update() override;
};

}  // namespace quorvel

#pragma once

#include <string_view>

namespace platform {
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace quorvel {

// What the growing rings (magnet, seismic blast) share: the picture on their "Sprite" child and
// the fade over the last stretch of their growth.
namespace GrowingRing {

inline constexpr std::string_view kSpriteChild = "Sprite";

struct Picture {
  platform::Transform* transform;
  platform::SpriteRenderer* renderer;
};

// The ring's "Sprite" child and its renderer; a missing one is a scene fault (`ring` names the
// ring in the error).
Picture Find(platform::Transform& root, std::string_view ring);

// 1 until the last fadeRange of growth, then down to 0 at rangeMax.
[[nodiscard]] float FadeAlpha(float range, float rangeMax, float fadeRange);

}  // namespace GrowingRing

}  // namespace quorvel

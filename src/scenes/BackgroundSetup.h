#pragma once

#include <memory>

#include "platform/render/Sprite.h"

namespace platform {
class Material;
class Scene;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

// The field's background as the background settings drive it: the nebula renderer with its two
// pictures and materials, and the star layer's shared material (its "_Alpha" is the opacity).
struct Background {
  platform::SpriteRenderer* background = nullptr;
  platform::Sprite blueNebula, redNebula;
  std::shared_ptr<platform::Material> blueMat, redMat;
  platform::SpriteRenderer* starLayer = nullptr;
  std::shared_ptr<platform::Material> starsMat;
};

// Which nebula a scene opens with (before the setting applies, or for good in the intros).
enum class OpeningNebula { Blue, Red };

// Builds the nebula and the star layer behind everything of the world.
Background BuildBackground(platform::Scene& scene, OpeningNebula opening = OpeningNebula::Blue);

}  // namespace quorvel

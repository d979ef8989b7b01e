#pragma once

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

// Small builders the scene files share.

// A sprite of the named shape on the object.
platform::SpriteRenderer& AddSprite(platform::GameObject& object, const char* shape,
                                    platform::Color color, int sortingOrder);

// A one-shot burst of particles on a new child object, played by code: `count` particles fly out
// at up to `speed` for up to `life` seconds, up to `size` across, fading out.
platform::ParticleSystem& AddBurstEffect(platform::GameObject& parent, const char* name,
                                         platform::Color color, int count, float speed, float life,
                                         float size);

}  // namespace quorvel

/*
 * Looks up a ring's picture, throwing when a piece is absent, and computes its fade.
 */
#include "powerups/GrowingRing.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace quorvel::GrowingRing {

using namespace platform;

Picture Find(Transform& root, std::string_view ring) {
  Transform* t = root.Find(kSpriteChild);
  if (!t) throw MissingReference(std::string(ring) + " has no \"Sprite\" child");
  auto* sr = t->gameObject().GetComponent<SpriteRenderer>();
  if (!sr) throw MissingReference(std::string(ring) + "'s \"Sprite\" has no renderer");
  return {t, sr};
}

float FadeAlpha(float range, float rangeMax, float fadeRange) {
  // With rangeMax 10 and fadeRange 4, a range of 6 gives 1, 8 gives 0.5 and 10 gives 0. A
  // fadeRange of 0 divides nothing until range passes rangeMax.
  if (range > rangeMax - fadeRange) return std::clamp((rangeMax - range) / fadeRange, 0.0f, 1.0f);
  return 1;
}

}  // namespace quorvel::GrowingRing

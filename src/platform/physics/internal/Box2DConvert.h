#pragma once

// Conversions between our physics types and Box2D's, for the physics layer's own .cpp files.
#include <box2d/box2d.h>

#include "platform/core/Math.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform::box2d {

inline b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

inline b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace platform::box2d

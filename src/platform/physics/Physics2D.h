#pragma once

#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {

class Collider2D;

// The game's physics queries, on the world of the active scene (nothing without one). Results
// come in the colliders' creation order; triggers count; a circle of radius 0 or less finds
// nothing.
class Physics2D {
 public:
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                   int layerMask = kDefaultRaycastLayers);
  // OverlapCircleAll into a list the caller keeps, so a query each frame allocates nothing once
  // the list has grown to the largest result.
  static void OverlapCircleNonAlloc(Vector2 center, float radius, std::vector<Collider2D*>& results,
                                    int layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vector2 center, float radius,
                                   int layerMask = kDefaultRaycastLayers);
  // size is the full width and height; angle in degrees.
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                int layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle,
                                int layerMask = kDefaultRaycastLayers);
  // With a zero direction: every collider the circle overlaps where it stands.
  static std::vector<RaycastHit2D> CircleCastAll(
      Vector2 origin, float radius, Vector2 direction,
      float distance = std::numeric_limits<float>::infinity(),
      int layerMask = kDefaultRaycastLayers);

 private:
  static PhysicsWorld* World();
};

}  // namespace platform

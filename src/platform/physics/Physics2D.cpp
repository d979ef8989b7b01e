/*
 * Passes each physics query to the PhysicsWorld of the current scene, which World() looks up
 * afresh on every call. Without a current scene the queries give an empty list or nullptr, so
 * callers need no scene check of their own.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Scene.h"

namespace platform {

// System returns a reference, so a null result means only that there is no current scene.
PhysicsWorld* Physics2D::World() {
  Scene* s = Scene::Current();
  return s ? &s->System<PhysicsWorld>() : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  PhysicsWorld* w = World();
  return w ? w->OverlapCircleAll(center, radius, layerMask) : std::vector<Collider2D*>{};
}

void Physics2D::OverlapCircleNonAlloc(Vector2 center, float radius,
                                      std::vector<Collider2D*>& results, int layerMask) {
  // Cleared before the world is looked up, so hits from an earlier call do not survive when there
  // is no scene. Clearing keeps the vector's capacity for reuse.
  results.clear();
  if (PhysicsWorld* w = World()) w->OverlapCircleInto(center, radius, layerMask, results);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
  PhysicsWorld* w = World();
  return w ? w->OverlapCircle(center, radius, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int layerMask) {
  PhysicsWorld* w = World();
  return w ? w->OverlapBoxAll(center, size, angle, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
  PhysicsWorld* w = World();
  return w ? w->OverlapBox(center, size, angle, layerMask) : nullptr;
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int layerMask) {
  PhysicsWorld* w = World();
  return w ? w->CircleCastAll(origin, radius, direction, distance, layerMask)
           : std::vector<RaycastHit2D>{};
}

}  // namespace platform

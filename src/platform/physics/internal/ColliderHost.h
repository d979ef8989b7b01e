#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class b2Body;

namespace platform {

class Collider2D;
class GameObject;
class PhysicsWorld;

// Stands in for a rigidbody on an object that has colliders but no body of its own. It watches
// the object's transform so the colliders follow it: when a Rigidbody2D above carries them it
// reshapes their fixtures as the object moves within that body; when none does it owns an
// internal body (dynamic, so it touches everything, but held in place at the transform).
class ColliderHost : public TransformObserver {
 public:
  ColliderHost(PhysicsWorld& world, GameObject& object);
  ~ColliderHost() override;
  ColliderHost(const ColliderHost&) = delete;
  ColliderHost& operator=(const ColliderHost&) = delete;

  void OnTransformWritten() override;

  [[nodiscard]] GameObject& object() const { return *object_; }

 private:
  friend class PhysicsWorld;

  // Lets go of the object (it stops watching its transform), so the host can serve another.
  void Release();

  PhysicsWorld* world_;
  GameObject* object_;
  b2Body* ownBody_ = nullptr;  // the internal body, when no rigidbody carries the colliders
  Vector2 placedAt_;           // where the internal body was put (it is put back after a step)
  float placedAngle_ = 0;      // radians
  std::vector<Collider2D*> colliders_;
};

}  // namespace platform

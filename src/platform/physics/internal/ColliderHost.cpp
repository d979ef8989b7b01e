/*
 * Relays an object's transform writes to the physics world until the host is released.
 */
#include "platform/physics/internal/ColliderHost.h"

#include "platform/core/GameObject.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {

ColliderHost::ColliderHost(PhysicsWorld& world, GameObject& object)
    : world_(&world), object_(&object) {}

ColliderHost::~ColliderHost() {
  Release();
}

void ColliderHost::Release() {
  if (!object_) return;
  Transform& t = object_->transform();
  // A rigidbody arriving on this object may already have taken the observer slot.
  if (t.observer() == this) t.SetObserver(nullptr);
  object_ = nullptr;
  colliders_.clear();
}

void ColliderHost::OnTransformWritten() {
  // This can release the host, so use no members afterwards.
  world_->HostMoved(*this);
}

}  // namespace platform

#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {
namespace {
std::uint64_t& NextColliderId() {
  static std::uint64_t id = 0;
  return id;
}
}  // namespace

// Room for one piece and its fixture from the start: a pooled copy switched on for the first
// time in the middle of a run then builds its fixture without allocating.
Collider2D::Collider2D() : id_(++NextColliderId()) {
  fixtures_.reserve(1);
  contactPieces_.reserve(1);
  pieces_.reserve(1);
}

Collider2D::~Collider2D() {
  if (world_) world_->ColliderForget(*this, false);
}

void Collider2D::OnEnable() {
  wanted_ = true;
  scene().System<PhysicsWorld>().ColliderOn(*this);
}

void Collider2D::OnDisable() {
  wanted_ = false;
  if (world_) world_->ColliderOff(*this);
}

void Collider2D::OnDestroy() {
  if (auto* w = scene().FindSystem<PhysicsWorld>()) w->ColliderForget(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A sensor and a solid fixture make different contacts: start this collider's afresh.
  if (world_) world_->ColliderReshaped(*this, true);
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  density_ = std::max(0.0f, density);
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (world_) world_->ColliderReshaped(*this, false);
}

}  // namespace platform

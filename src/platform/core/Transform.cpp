/*
 * Computes world poses on demand by walking up the parent chain; only local values are stored, so
 * moving a parent rewrites nothing in its descendants. World setters convert through the parent
 * into local values, then NotifyWritten tells the observers down the subtree. Rotation setters and
 * re-parenting raise turnWrites_ before notifying, so an observer reading it sees the new count.
 * SetParent updates both the child's link and the parent's list, and refuses cycles, which would
 * make the upward walks endless.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  NotifyWritten();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  ++turnWrites_;
  NotifyWritten();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  NotifyWritten();
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  NotifyWritten();
}

// The sum is not wrapped: a parent at 350 with a local 20 reads 370.
float Transform::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
  localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
  ++turnWrites_;
  NotifyWritten();
}

void Transform::SetPositionAndRotation(Vector3 p, float degrees) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
  ++turnWrites_;
  NotifyWritten();
}

// World z is kept, as the given pose has only x and y. turnWrites_ also stays as it was.
void Transform::SetPoseSilently(Vector2 p, float degrees) {
  Vector3 world{p.x, p.y, position().z};
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vector3 ps = parent_->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vector2 Transform::up() const {
  return math::Rotate({0, 1}, rotation());
}
Vector2 Transform::right() const {
  return math::Rotate({1, 0}, rotation());
}

void Transform::SetUp(Vector2 dir) {
  if (dir.sqrMagnitude() == 0) return;
  // Up at zero rotation is {0, 1}, which atan2 puts at 90 degrees, hence the subtraction: that
  // direction gives 90 - 90 = 0.
  SetRotation(math::Atan2Deg(dir.y, dir.x) - 90.0f);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 s = lossyScale();
  Vector2 scaled{local.x * s.x, local.y * s.y};
  Vector2 r = math::Rotate(scaled, rotation());
  Vector3 p = position();
  return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

// Undoes the steps of TransformPoint in reverse order. With this transform at {10, 0}, turned 90
// and scaled by 2, local {1, 0} maps to {10, 2}; on the way back the offset {0, 2} turns to {2, 0}
// and divides to {1, 0}.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = position();
  Vector2 d = math::Rotate({world.x - p.x, world.y - p.y}, -rotation());
  Vector3 s = lossyScale();
  // A zero scale flattens its axis, so no local value can be recovered from it; the result is 0
  // instead of a division by zero.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(d.x, s.x), div(d.y, s.y), div(world.z - p.z, s.z)};
}

Vector2 Transform::TransformDirection(Vector2 local) const {
  return math::Rotate(local, rotation());
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read while the old parent is still linked: after DetachFromParent the same calls would leave
  // its pose out.
  Vector3 worldPos = position();
  float worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
    if (parent_) {
      Vector3 ps = parent_->lossyScale();
      auto div = [](float a, float b) { return b == 0 ? a : a / b; };
      localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      localScale_ = worldScale;
    }
  }
  ++turnWrites_;
  owner_->OnParentChanged();
  NotifyWritten();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // This transform is already out of the list, so size() is the last slot it can take: with three
  // children the index clamps to 0..2, and the huge one from SetAsLastSibling lands on 2.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->owner_->name == name) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::NotifyWritten() {
  if (observer_) observer_->OnTransformWritten();
  for (Transform* c : children_) c->NotifyWritten();
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

// Told when a transform's world pose was written by code (physics bodies teleport on it).
class TransformObserver {
 public:
  virtual ~TransformObserver() = default;
  virtual void OnTransformWritten() = 0;
};

// Position, rotation about z (degrees) and scale of an object, relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }

  [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  [[nodiscard]] float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  [[nodiscard]] Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  [[nodiscard]] Vector3 position() const;
  void SetPosition(Vector3 p);
  // World rotation about z in degrees.
  [[nodiscard]] float rotation() const;
  void SetRotation(float degrees);
  void SetPositionAndRotation(Vector3 p, float degrees);
  [[nodiscard]] Vector3 lossyScale() const;

  // The local y and x axes in world space.
  [[nodiscard]] Vector2 up() const;
  [[nodiscard]] Vector2 right() const;
  // Turns the object so its up axis points along dir (no change for a zero vector).
  void SetUp(Vector2 dir);

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
  [[nodiscard]] Vector2 TransformDirection(Vector2 local) const;

  [[nodiscard]] Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform* GetChild(int index) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // A direct child by object name, or nullptr.
  [[nodiscard]] Transform* Find(std::string_view name) const;
  [[nodiscard]] bool IsChildOf(const Transform& other) const;

  // One observer per transform (the physics body).
  void SetObserver(TransformObserver* observer) { observer_ = observer; }
  [[nodiscard]] TransformObserver* observer() const { return observer_; }
  // Writes the world pose without telling observers (bodies writing back after a step).
  void SetPoseSilently(Vector2 position, float degrees);
  // Writes the local rotation without telling observers or children, nor counting it below: for
  // a turn that nothing attached needs to follow (a body whose shapes are all circles about its
  // origin).
  void SetLocalRotationSilently(float degrees) { localRotation_ = degrees; }
  // Rotation writes so far that told the observers (re-parenting included).
  [[nodiscard]] std::uint32_t turnWrites() const { return turnWrites_; }

 private:
  void NotifyWritten();
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  std::uint32_t turnWrites_ = 0;
  Vector3 localScale_{1, 1, 1};
  TransformObserver* observer_ = nullptr;

  friend class GameObject;
  friend class Scene;
};

}  // namespace platform

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;

namespace platform {

class ColliderHost;
class ContactSpace;
struct ContactPiece;
class PhysicsWorld;
class Rigidbody2D;

// One convex piece of a collider's outline, in its object's own unscaled space: a circle, or a
// convex polygon of 3 to 8 points.
struct ShapePiece {
  static constexpr int kMaxPoints = 8;
  bool circle = false;
  Vector2 center;  // circle only
  float radius = 0;
  int count = 0;  // polygon only
  std::array<Vector2, kMaxPoints> points{};
};

// The base of the 2D colliders. While it is switched on and its object is active it has its
// fixtures in the scene's physics world, on the body of the nearest Rigidbody2D on its object or
// above it, or on an internal fixed body of its own object when there is none. Contacts with a
// trigger collider reach every component of both objects as OnTriggerEnter2D / OnTriggerExit2D.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  // A trigger is a sensor: it reports contacts and pushes nothing.
  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The shape's offset from its object, in the object's local (scaled) space.
  [[nodiscard]] Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  // Mass per unit area, used by a rigidbody that takes its mass from its colliders.
  [[nodiscard]] float density() const { return density_; }
  void SetDensity(float density);

  // The rigidbody whose body carries this collider, or nullptr (fixed, or not in the world).
  [[nodiscard]] Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // True while the collider has its fixtures in the world (on and active).
  [[nodiscard]] bool inWorld() const { return body_ != nullptr; }

  // The shape's pose relative to the body that carries it (position and rotation in the body's
  // frame, the object's world scale): what its fixtures were last built from.
  struct Frame {
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    bool operator==(const Frame&) const = default;
  };

 protected:
  // Appends the collider's outline, in its object's unscaled space; the world scales, turns and
  // places it.
  virtual void BuildPieces(std::vector<ShapePiece>& out) const = 0;
  // Subclasses call this after a change of their shape's fields.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ColliderHost;
  friend class ContactSpace;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  bool isTrigger_ = false;
  Vector2 offset_;
  float density_ = 1;

  std::uint64_t id_;              // creation sequence: the order of contact and query results
  std::uint32_t generation_ = 0;  // counts attachments, so contacts of an earlier one are dropped
  bool wanted_ = false;           // between OnEnable and OnDisable
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  ColliderHost* host_ = nullptr;
  std::vector<b2Fixture*> fixtures_;  // a solid collider's, in Box2D's world
  std::vector<ContactPiece*> contactPieces_;  // every collider's, one per piece, where triggers meet
  std::vector<ShapePiece> pieces_;
  Frame frame_;
  // The contact space's view of this collider's object, worked out again when a tag or a
  // trigger listener changed anywhere: a bit for its tag, and the bits of the tags it hears.
  std::uint64_t hearingStamp_ = ~std::uint64_t{0};
  std::uint64_t tagBit_ = 0;
  std::uint64_t hearsBits_ = 0;
};

}  // namespace platform

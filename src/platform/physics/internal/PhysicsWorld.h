#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/b2_math.h>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"

class b2Body;
class b2Fixture;
class b2Shape;
class b2World;

namespace platform {

class Collider2D;
class ColliderHost;
class ContactSpace;
struct ContactPiece;
class Rigidbody2D;

// One hit of a circle cast.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  float distance = 0;  // how far the circle travelled before it touched (0: it started inside)
};

// The scene's physics: one world with no gravity and no sleeping. Each fixed step it moves the
// bodies, writes their poses back to the transforms, and then hands out the trigger contacts
// that began and ended during the step, in the order of the colliders' creation, to every
// component of both objects. Box2D moves the bodies and pushes solid colliders apart; where
// colliders meet for triggers and queries is kept by a contact space of our own (see
// ContactSpace). Queries look at the colliders that are on, triggers included.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float dt) override;
  void TriggerListenerAdded(GameObject& object) override;

  [[nodiscard]] Vector2 gravity() const;
  void SetGravity(Vector2 g);

  // Colliders overlapping the circle, in creation order; a radius of 0 or less finds nothing.
  [[nodiscard]] std::vector<Collider2D*> OverlapCircleAll(
      Vector2 center, float radius, int layerMask = kDefaultRaycastLayers) const;
  [[nodiscard]] Collider2D* OverlapCircle(Vector2 center, float radius,
                                          int layerMask = kDefaultRaycastLayers) const;
  // The same, replacing the contents of `out` (whose memory is reused).
  void OverlapCircleInto(Vector2 center, float radius, int layerMask,
                         std::vector<Collider2D*>& out) const;
  // Colliders overlapping the box (size, turned by angle degrees), in creation order.
  [[nodiscard]] std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                       int layerMask = kDefaultRaycastLayers) const;
  [[nodiscard]] Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle,
                                       int layerMask = kDefaultRaycastLayers) const;
  // Colliders that a circle meets moving from origin along direction for distance: those it
  // overlaps at the start first (distance 0), then by distance; ties in creation order. A zero
  // direction or distance reports the overlaps only.
  [[nodiscard]] std::vector<RaycastHit2D> CircleCastAll(
      Vector2 origin, float radius, Vector2 direction,
      float distance = std::numeric_limits<float>::infinity(),
      int layerMask = kDefaultRaycastLayers) const;

  // Bodies in the world (rigidbodies and internal ones), for tests and tools.
  [[nodiscard]] int bodyCount() const;
  // Bodies that the last step left at rest (see Rest), for tests and tools.
  [[nodiscard]] int restingBodyCount() const;

  // The body moved, changed shape or was pushed other than by its own velocity: it takes part
  // in the next step in full, and may rest again only after two quiet steps.
  static void Stir(b2Body& body);

  // Told by the physics components.
  void BodyOn(Rigidbody2D& rb);
  void BodyOff(Rigidbody2D& rb);
  void BodyMoved(Rigidbody2D& rb);
  // The body was switched on or off, or changed type.
  void BodyEnabled(Rigidbody2D& rb);
  void BodyRetyped(Rigidbody2D& rb);
  // The mass, centre and inertia the body's colliders give it at their densities, summed in
  // the order Box2D keeps its fixtures (the newest first).
  static void ColliderMass(const Rigidbody2D& rb, float& mass, b2Vec2& center, float& inertia);
  void ColliderOn(Collider2D& c);
  void ColliderOff(Collider2D& c);
  void ColliderReshaped(Collider2D& c, bool rebuild);
  // The collider is going away for good: partners that saw it enter hear it exit at once
  // (unless told not to, from a destructor).
  void ColliderForget(Collider2D& c, bool tellPartners = true);
  // The rigidbody is being freed: its body and fixtures go, nothing is re-attached.
  void BodyGone(Rigidbody2D& rb);
  void HostMoved(ColliderHost& host);

 private:
  friend class ContactSpace;

  enum class EventKind : std::uint8_t { Begin, End };
  // A pair of colliders touching through one or more fixture pairs.
  struct Pair {
    std::uint64_t lo, hi;  // collider ids, lo < hi
    Collider2D* a;         // the collider with id lo
    Collider2D* b;
    int touching = 0;        // fixture pairs touching now
    bool announced = false;  // an enter went out and no exit yet
  };
  struct Event {
    std::uint64_t lo, hi;
    std::uint64_t seq;
    std::uint32_t genA, genB;
    EventKind kind;
  };

  void Attach(Collider2D& c);
  void Detach(Collider2D& c, bool updateMass);
  static void CollectColliders(GameObject& o, std::vector<Collider2D*>& out);
  void Reattach(GameObject& root);
  void BuildFixtures(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  bool ReshapeInPlace(Collider2D& c);
  [[nodiscard]] Rigidbody2D* NearestBody(GameObject& object) const;
  [[nodiscard]] ColliderHost& HostFor(GameObject& object);
  void DropHost(ColliderHost& host);
  void ApplyPending(Rigidbody2D& rb);
  void DropBody(Rigidbody2D& rb);
  // Takes the body into gliders_ when its step can be taken here, with where the step ends.
  void PlanGlide(Rigidbody2D& rb, float dt);
  [[nodiscard]] static bool TurnsInPlace(Rigidbody2D& rb);
  static void Rest(b2Body& b, bool gravityFree);
  void Rehome();
  void Orphan();

  // A piece pair began or stopped touching (one of the two is a trigger).
  void PieceContact(Collider2D& a, Collider2D& b, bool begin);
  static bool PairLess(const Pair& p, const std::pair<std::uint64_t, std::uint64_t>& key);
  Pair* FindPair(std::uint64_t lo, std::uint64_t hi);
  void Dispatch();
  void Deliver(Collider2D& self, Collider2D& other, bool enter);
  [[nodiscard]] static bool SideOn(const Collider2D& c);

  // Pieces of colliders that are on and on the mask whose boxes meet the area.
  void Candidates(Vector2 lower, Vector2 upper, int layerMask) const;
  // Colliders whose shapes overlap the query shape (placed at the world origin), sorted, once.
  void Overlaps(const b2Shape& shape, Vector2 lower, Vector2 upper, int layerMask) const;
  [[nodiscard]] static bool PassesMask(const Collider2D& c, int layerMask);
  // Fill queryScratch_ with the colliders overlapping the circle or box (empty for a bad one).
  void QueryCircle(Vector2 center, float radius, int layerMask) const;
  void QueryBox(Vector2 center, Vector2 size, float angle, int layerMask) const;

  Scene* scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactSpace> space_;
  std::uint64_t piecesBorn_ = 0;
  std::vector<Rigidbody2D*> bodies_;
  // Bodies whose step is taken here (see PlanGlide), with where it takes them.
  struct Glider {
    Rigidbody2D* rb;
    b2Vec2 position;
    float angle;
    b2Vec2 velocity;
    float angularVelocity;
  };
  std::vector<Glider> gliders_;
  std::vector<std::unique_ptr<ColliderHost>> hosts_;
  std::vector<std::unique_ptr<ColliderHost>> spareHosts_;  // dropped, kept for reuse
  std::vector<Pair> pairs_;  // sorted by (lo, hi)
  std::vector<Event> pending_, dispatching_;
  std::uint64_t eventSeq_ = 0;
  mutable std::vector<const ContactPiece*> pieceScratch_;
  mutable std::vector<Collider2D*> queryScratch_;
  std::vector<Collider2D*> detachScratch_;
  std::vector<Collider2D*> reattachFound_, reattachMoving_;
  int reattachDepth_ = 0;
  bool warnedBadPose_ = false;
  // False (with one warning per world) for a pose Box2D must never be given.
  bool FinitePose(const std::string& name, Vector2 p, float angle);
};

}  // namespace platform

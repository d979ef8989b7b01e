#include "platform/physics/internal/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/physics/internal/Box2DConvert.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/internal/Guard.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/internal/ColliderHost.h"
#include "platform/physics/internal/ContactSpace.h"

namespace platform {
namespace {

using box2d::FromB2;
using box2d::ToB2;

// Polygons with less area than this get no fixture: Box2D asserts on degenerate ones.
constexpr float kMinPolygonArea = 1e-6f;
// Points closer than this are one point, as Box2D welds them.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// How far a frame may drift (rounding after a teleport) before the fixtures are reshaped.
constexpr float kFrameTolerance = 1e-5f;
// An endless cast still needs a box to search.
constexpr float kMaxCastDistance = 1e5f;
// A body's user data holds its rest marks: moved since the last step began, and quiet at the
// start of the last step.
constexpr std::uintptr_t kStirred = 1;
constexpr std::uintptr_t kWasQuiet = 2;
// Fixtures one area query is expected to meet at most, for the lists it fills.
constexpr std::size_t kQueryRoom = 256;
// Bodies, touching pairs and contact news a crowded field has at once, for the lists they fill.
constexpr std::size_t kCrowd = 1024;

// A body that only senses (no solid fixture, no joint) and that nothing moves: stepping it
// changes nothing.
bool Quiet(b2Body& b, bool gravityFree) {
  if (b.GetLinearVelocity() != b2Vec2(0, 0) || b.GetAngularVelocity() != 0) return false;
  if (!gravityFree && b.GetGravityScale() != 0) return false;
  if (b.GetJointList()) return false;
  for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor()) return false;
  return true;
}


bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of up to 8 points after welding near ones, counter-clockwise; false when it
// has no area worth simulating.
bool ConvexHull(const Vector2* in, int n, b2Vec2* out, int& outCount) {
  std::array<Vector2, ShapePiece::kMaxPoints> pts{};
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (!Finite(in[i])) return false;
    bool unique = true;
    for (int j = 0; j < m && unique; ++j)
      unique =
          (in[i] - pts[static_cast<size_t>(j)]).sqrMagnitude() >= kWeldDistance * kWeldDistance;
    if (unique) pts[static_cast<size_t>(m++)] = in[i];
  }
  if (m < 3) return false;
  // Insertion sort by x, then y (at most 8 points).
  for (int i = 1; i < m; ++i) {
    Vector2 v = pts[static_cast<size_t>(i)];
    int j = i - 1;
    for (; j >= 0; --j) {
      Vector2 u = pts[static_cast<size_t>(j)];
      if (u.x < v.x || (u.x == v.x && u.y <= v.y)) break;
      pts[static_cast<size_t>(j + 1)] = u;
    }
    pts[static_cast<size_t>(j + 1)] = v;
  }
  // Andrew's monotone chain, collinear points dropped.
  std::array<Vector2, 2 * ShapePiece::kMaxPoints> hull{};
  int k = 0;
  for (int i = 0; i < m; ++i) {
    while (k >= 2 && Cross(hull[static_cast<size_t>(k - 2)], hull[static_cast<size_t>(k - 1)],
                           pts[static_cast<size_t>(i)]) <= 0)
      --k;
    hull[static_cast<size_t>(k++)] = pts[static_cast<size_t>(i)];
  }
  for (int i = m - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(hull[static_cast<size_t>(k - 2)], hull[static_cast<size_t>(k - 1)],
                               pts[static_cast<size_t>(i)]) <= 0)
      --k;
    hull[static_cast<size_t>(k++)] = pts[static_cast<size_t>(i)];
  }
  outCount = k - 1;
  if (outCount < 3) return false;
  float area = 0;
  for (int i = 0; i < outCount; ++i) {
    Vector2 a = hull[static_cast<size_t>(i)], b = hull[static_cast<size_t>((i + 1) % outCount)];
    area += a.x * b.y - a.y * b.x;
    out[i] = ToB2(a);
  }
  return area * 0.5f > kMinPolygonArea;
}

enum class ShapeKind { None, Circle, Polygon };

// A piece of outline placed in its body's frame: scaled, turned and moved by the frame.
ShapeKind MakeShape(const ShapePiece& piece, Vector2 position, float rotation, Vector2 scale,
                    b2CircleShape& circle, b2PolygonShape& polygon) {
  auto place = [&](Vector2 p) {
    return position + math::Rotate({p.x * scale.x, p.y * scale.y}, rotation);
  };
  if (piece.circle) {
    float r = piece.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    Vector2 c = place(piece.center);
    if (!(r > 0) || !std::isfinite(r) || !Finite(c)) return ShapeKind::None;
    circle.m_p = ToB2(c);
    circle.m_radius = r;
    return ShapeKind::Circle;
  }
  if (piece.count < 3 || piece.count > ShapePiece::kMaxPoints) return ShapeKind::None;
  std::array<Vector2, ShapePiece::kMaxPoints> placed{};
  for (int i = 0; i < piece.count; ++i)
    placed[static_cast<size_t>(i)] = place(piece.points[static_cast<size_t>(i)]);
  std::array<b2Vec2, ShapePiece::kMaxPoints> hull{};
  int n = 0;
  if (!ConvexHull(placed.data(), piece.count, hull.data(), n)) return ShapeKind::None;
  polygon.Set(hull.data(), n);
  return ShapeKind::Polygon;
}

bool Near(const Collider2D::Frame& a, const Collider2D::Frame& b) {
  auto close = [](float x, float y) { return std::fabs(x - y) <= kFrameTolerance; };
  return close(a.position.x, b.position.x) && close(a.position.y, b.position.y) &&
         close(a.rotation, b.rotation) && close(a.scale.x, b.scale.x) &&
         close(a.scale.y, b.scale.y);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      space_(std::make_unique<ContactSpace>(*this)) {
  world_->SetAllowSleeping(false);
  // Box2D sweeps only fast bodies against static and kinematic ones, and never sensors; every
  // body here is dynamic, so the sweep pass would find nothing and only cost time.
  world_->SetContinuousPhysics(false);
  // The query lists start with room for a crowded field, so a busy frame does not grow them.
  pieceScratch_.reserve(kQueryRoom);
  queryScratch_.reserve(kQueryRoom);
  // So do the lists of bodies, of touching pairs, of their news and of the bodies that glide.
  bodies_.reserve(kCrowd);
  pairs_.reserve(kCrowd);
  pending_.reserve(kCrowd);
  dispatching_.reserve(kCrowd);
  gliders_.reserve(kCrowd);
  Rehome();
}

PhysicsWorld::~PhysicsWorld() {
  Orphan();
}

// The object's colliders have their skipped pairs looked at again in the next step.
void PhysicsWorld::TriggerListenerAdded(GameObject& object) {
  for (const auto& comp : object.components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->body_) {
      for (ContactPiece* p : c->contactPieces_) space_->Touch(*p);
      Stir(*c->body_);
    }
}

// Objects that came over from the previous scene still want their bodies and fixtures.
void PhysicsWorld::Rehome() {
  for (const auto& o : scene_->objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
      if (rb->wanted_ && !rb->body_) BodyOn(*rb);
  }
  for (const auto& o : scene_->objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (Collider2D* c : o->GetComponents<Collider2D>())
      if (c->wanted_ && !c->body_) Attach(*c);
  }
}

// The world is going while components may live on (objects kept across a load): they forget
// their bodies, which Box2D frees with the world.
void PhysicsWorld::Orphan() {
  auto forget = [](Collider2D& c) {
    c.world_ = nullptr;
    c.body_ = nullptr;
    c.rigidbody_ = nullptr;
    c.host_ = nullptr;
    c.fixtures_.clear();
    c.contactPieces_.clear();
  };
  for (Rigidbody2D* rb : bodies_) {
    for (Collider2D* c : rb->attached_) forget(*c);
    rb->attached_.clear();
    rb->body_ = nullptr;
    rb->world_ = nullptr;
  }
  for (auto& h : hosts_)
    for (Collider2D* c : h->colliders_) forget(*c);
  bodies_.clear();
  hosts_.clear();
  pairs_.clear();
  pending_.clear();
}

Vector2 PhysicsWorld::gravity() const {
  return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 g) {
  world_->SetGravity(ToB2(g));
}

int PhysicsWorld::bodyCount() const {
  return world_->GetBodyCount();
}

int PhysicsWorld::restingBodyCount() const {
  int n = 0;
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    n += b->IsEnabled() && !b->IsAwake() ? 1 : 0;
  return n;
}

void PhysicsWorld::Stir(b2Body& body) {
  body.GetUserData().pointer = kStirred;
  body.SetAwake(true);
}

// A crowd of still triggers (stars waiting, rocks playing out their explosion) costs Box2D a
// solve each per step, to move nothing. A dynamic body that was quiet at the start of the last
// step and still is now rests for this one (Box2D's sleep, which the world never applies by
// itself): it did not move since its contacts were last looked at, so they are as they were,
// and contacts with anything that moves are still looked at every step. Whatever moves or
// pushes it wakes it first.
void PhysicsWorld::Rest(b2Body& b, bool gravityFree) {
  if (b.GetType() != b2_dynamicBody || !b.IsEnabled()) return;
  std::uintptr_t& marks = b.GetUserData().pointer;
  const bool quiet = !(marks & kStirred) && Quiet(b, gravityFree);
  if (quiet && (marks & kWasQuiet))
    b.SetAwake(false);
  else if (!b.IsAwake())
    b.SetAwake(true);
  marks = quiet ? kWasQuiet : 0;
}

// One pass over the bodies before the step (each body's work touches only that body).
void PhysicsWorld::FixedStep(float dt) {
  const bool gravityFree = world_->GetGravity() == b2Vec2(0, 0);
  gliders_.clear();
  for (Rigidbody2D* rb : bodies_) {
    if (rb->hasPending_) ApplyPending(*rb);
    Rest(*rb->body_, gravityFree);
    PlanGlide(*rb, dt);
  }
  for (auto& h : hosts_) {
    if (!h->ownBody_) continue;
    h->ownBody_->SetLinearVelocity(b2Vec2(0, 0));
    h->ownBody_->SetAngularVelocity(0);
    Rest(*h->ownBody_, gravityFree);
  }
  // Where Box2D's step would look at its sensor contacts: before it moves anything.
  space_->FindNewPairs();
  space_->Collide();
  for (const Glider& g : gliders_) g.rb->body_->SetAwake(false);  // out of Box2D's step

  world_->Step(dt, kVelocityIterations, kPositionIterations);

  for (const Glider& g : gliders_) {
    b2Body* b = g.rb->body_;
    b->SetAwake(true);
    b->SetTransform(g.position, g.angle);
    b->SetLinearVelocity(g.velocity);
    b->SetAngularVelocity(g.angularVelocity);
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->forced_ = false;
    b2Body* b = rb->body_;
    if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    rb->transform().SetPoseSilently(FromB2(b->GetPosition()), b->GetAngle() * kRad2Deg);
    if (!b->IsAwake()) continue;
    for (Collider2D* c : rb->attached_)
      for (ContactPiece* p : c->contactPieces_) space_->Advance(*p);
  }
  // Internal bodies give way to solid contacts during the step and go straight back.
  for (auto& h : hosts_) {
    b2Body* b = h->ownBody_;
    if (b && (FromB2(b->GetPosition()) != h->placedAt_ || b->GetAngle() != h->placedAngle_)) {
      b->SetTransform(ToB2(h->placedAt_), h->placedAngle_);
      Stir(*b);
    }
  }
  space_->FindNewPairs();
  Dispatch();
}

// A body without solid fixtures or joints meets nothing in Box2D, so its step is only the
// integration of its own motion: it is done here, with the same arithmetic in the same order
// as Box2D's island solver, and the body sits out Box2D's step. Box2D makes an island of each
// such body and times every island's phases with the system clock, which in a crowded field
// costs more than the motion itself. Bodies with a force or torque this step, or with their
// mass centre off their origin, stay with Box2D.
void PhysicsWorld::PlanGlide(Rigidbody2D& rb, float dt) {
  const float h = dt;
  b2Body* b = rb.body_;
  if (!b->IsEnabled() || !b->IsAwake() || b->GetType() == b2_staticBody) return;
  if (rb.forced_ || b->GetFixtureList() || b->GetJointList() ||
      b->GetLocalCenter() != b2Vec2(0, 0))
    return;
  const b2Vec2 gravity = world_->GetGravity();
  b2Vec2 c = b->GetPosition();
  float a = b->GetAngle();
  b2Vec2 v = b->GetLinearVelocity();
  float w = b->GetAngularVelocity();
  if (b->GetType() == b2_dynamicBody) {
    const float invMass = 1.0f / b->GetMass();
    const b2Vec2 force(0, 0);  // forces were cleared by the last step, and none came since
    v += h * invMass * (b->GetGravityScale() * b->GetMass() * gravity + force);
    w += h * 0.0f;  // no torque either
    v *= 1.0f / (1.0f + h * b->GetLinearDamping());
    w *= 1.0f / (1.0f + h * b->GetAngularDamping());
  }
  const b2Vec2 translation = h * v;
  if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
    const float ratio = b2_maxTranslation / translation.Length();
    v *= ratio;
  }
  const float rotation = h * w;
  if (rotation * rotation > b2_maxRotationSquared) {
    const float ratio = b2_maxRotation / b2Abs(rotation);
    w *= ratio;
  }
  c += h * v;
  a += h * w;
  gliders_.push_back({&rb, c, a, v, w});
}

void PhysicsWorld::ApplyPending(Rigidbody2D& rb) {
  rb.hasPending_ = false;
  b2Body* b = rb.body_;
  if (!b) return;
  Stir(*b);
  if (rb.pendingImpulse_ != Vector2::zero())
    b->ApplyLinearImpulseToCenter(ToB2(rb.pendingImpulse_), true);
  if (rb.pendingAngularImpulse_ != 0) b->ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
  if (rb.pendingForce_ != Vector2::zero()) b->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
  if (rb.pendingTorque_ != 0) b->ApplyTorque(rb.pendingTorque_, true);
  rb.forced_ = rb.forced_ || rb.pendingForce_ != Vector2::zero() || rb.pendingTorque_ != 0;
  rb.pendingImpulse_ = rb.pendingForce_ = Vector2::zero();
  rb.pendingAngularImpulse_ = rb.pendingTorque_ = 0;
}

// ---- bodies -------------------------------------------------------------------------------

void PhysicsWorld::BodyOn(Rigidbody2D& rb) {
  if (rb.body_) return;
  Transform& t = rb.transform();
  b2BodyDef def;
  def.type = ToB2(rb.type_);
  Vector2 p = t.position().xy();
  float angle = t.rotation() * kDeg2Rad;
  if (Finite(p) && std::isfinite(angle)) {
    def.position = ToB2(p);
    def.angle = angle;
  }
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.freezeRotation_ ? 0.0f : rb.angularVelocity_ * kDeg2Rad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.enabled = rb.simulated_;
  def.allowSleep = false;
  rb.body_ = world_->CreateBody(&def);
  Stir(*rb.body_);
  rb.world_ = this;
  rb.bodyIndex_ = bodies_.size();
  bodies_.push_back(&rb);
  t.SetObserver(&rb);
  Reattach(rb.gameObject());
  rb.ApplyMass();
}

// The last body takes the place of the one that goes: nothing depends on the list's order.
void PhysicsWorld::DropBody(Rigidbody2D& rb) {
  const std::size_t i = rb.bodyIndex_;
  if (i >= bodies_.size() || bodies_[i] != &rb) return;
  bodies_[i] = bodies_.back();
  bodies_[i]->bodyIndex_ = i;
  bodies_.pop_back();
}

void PhysicsWorld::BodyOff(Rigidbody2D& rb) {
  if (!rb.body_) return;
  detachScratch_ = rb.attached_;
  for (Collider2D* c : detachScratch_) Detach(*c, false);
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  DropBody(rb);
  Transform& t = rb.transform();
  if (t.observer() == &rb) t.SetObserver(nullptr);
  // Colliders that stay on find their next carrier (a rigidbody above, or their own fixed body).
  for (Collider2D* c : detachScratch_)
    if (c->wanted_ && c->gameObject().activeInHierarchy()) Attach(*c);
  detachScratch_.clear();
}

void PhysicsWorld::BodyGone(Rigidbody2D& rb) {
  if (!rb.body_) return;
  for (Collider2D* c : std::vector<Collider2D*>(rb.attached_)) Detach(*c, false);
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  DropBody(rb);
  Transform& t = rb.transform();
  if (t.observer() == &rb) t.SetObserver(nullptr);
}

bool PhysicsWorld::FinitePose(const std::string& name, Vector2 p, float angle) {
  if (Finite(p) && std::isfinite(angle)) return true;
  if (!warnedBadPose_) Log::Warning("Physics: refused to move '" + name + "' to a non-finite pose");
  warnedBadPose_ = true;
  return false;
}

// Turning about its own origin leaves a body's shape where it was when every piece is a circle
// around that origin.
// Worked out again after the body's pieces changed.
bool PhysicsWorld::TurnsInPlace(Rigidbody2D& rb) {
  if (rb.turnsInPlace_ == 0) {
    bool round = true;
    for (const Collider2D* c : rb.attached_)
      for (const ContactPiece* p : c->contactPieces_)
        round = round && p->circle && p->circleShape.m_p == b2Vec2(0, 0);
    rb.turnsInPlace_ = round ? 1 : 2;
  }
  return rb.turnsInPlace_ == 1;
}

void PhysicsWorld::BodyMoved(Rigidbody2D& rb) {
  if (!rb.body_) return;
  Transform& t = rb.transform();
  Vector2 p = t.position().xy();
  float angle = t.rotation() * kDeg2Rad;
  if (!FinitePose(rb.gameObject().name, p, angle)) return;
  const bool turnOnly = ToB2(p) == rb.body_->GetPosition() && TurnsInPlace(rb);
  rb.body_->SetTransform(ToB2(p), angle);
  if (!turnOnly) {
    Stir(*rb.body_);
    for (Collider2D* c : rb.attached_)
      for (ContactPiece* piece : c->contactPieces_) space_->Place(*piece);
  }
  // Colliders on the body's own object follow a change of its scale.
  for (size_t i = 0; i < rb.attached_.size(); ++i) {
    Collider2D& c = *rb.attached_[i];
    if (&c.gameObject() != &rb.gameObject()) continue;
    if (!Near(Collider2D::Frame{{0, 0}, 0, t.lossyScale().xy()}, c.frame_))
      ColliderReshaped(c, false);
  }
}

void PhysicsWorld::BodyEnabled(Rigidbody2D& rb) {
  for (Collider2D* c : rb.attached_)
    for (ContactPiece* p : c->contactPieces_) space_->BodyEnabled(*p);
}

void PhysicsWorld::BodyRetyped(Rigidbody2D& rb) {
  for (Collider2D* c : rb.attached_)
    for (ContactPiece* p : c->contactPieces_) space_->Restart(*p);
}

void PhysicsWorld::ColliderMass(const Rigidbody2D& rb, float& mass, b2Vec2& center,
                                float& inertia) {
  mass = 0;
  inertia = 0;
  center.SetZero();
  // Newest first, as Box2D sums its fixture list, so the sums round the same way; a body has
  // a handful of pieces, so picking the next each time costs less than a list.
  std::uint64_t below = std::numeric_limits<std::uint64_t>::max();
  for (;;) {
    const ContactPiece* next = nullptr;
    for (const Collider2D* c : rb.attached_)
      for (const ContactPiece* p : c->contactPieces_)
        if (p->born < below && (!next || p->born > next->born)) next = p;
    if (!next) return;
    below = next->born;
    if (next->density <= 0) continue;
    b2MassData md;
    next->shape().ComputeMass(&md, next->density);
    mass += md.mass;
    center += md.mass * md.center;
    inertia += md.I;
  }
}

// The nearest rigidbody with a body on the object or above it.
Rigidbody2D* PhysicsWorld::NearestBody(GameObject& object) const {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
      if (rb && rb->body_) return rb;
    }
  }
  return nullptr;
}

// ---- colliders ----------------------------------------------------------------------------

void PhysicsWorld::ColliderOn(Collider2D& c) {
  Attach(c);
}

void PhysicsWorld::ColliderOff(Collider2D& c) {
  Detach(c, true);
}

// Hosts come and go with their objects (a black hole opening, a pooled copy switched on): a
// dropped host is kept for the next object, so switching one on allocates nothing.
ColliderHost& PhysicsWorld::HostFor(GameObject& object) {
  for (auto& h : hosts_)
    if (&h->object() == &object) return *h;
  if (spareHosts_.empty()) {
    hosts_.push_back(std::make_unique<ColliderHost>(*this, object));
  } else {
    hosts_.push_back(std::move(spareHosts_.back()));
    spareHosts_.pop_back();
    hosts_.back()->object_ = &object;
  }
  ColliderHost& h = *hosts_.back();
  object.transform().SetObserver(&h);
  return h;
}

void PhysicsWorld::DropHost(ColliderHost& host) {
  if (host.ownBody_) world_->DestroyBody(host.ownBody_);
  host.ownBody_ = nullptr;
  auto it = std::find_if(hosts_.begin(), hosts_.end(),
                         [&](const auto& h) { return h.get() == &host; });
  if (it == hosts_.end()) return;
  host.Release();
  spareHosts_.push_back(std::move(*it));
  hosts_.erase(it);
}

void PhysicsWorld::Attach(Collider2D& c) {
  if (!c.wanted_ || c.body_ || !c.gameObject().activeInHierarchy()) return;
  GameObject& object = c.gameObject();
  Rigidbody2D* rb = NearestBody(object);
  if (rb && &rb->gameObject() == &object) {
    c.body_ = rb->body_;
  } else {
    ColliderHost& host = HostFor(object);
    if (rb) {
      c.body_ = rb->body_;
    } else {
      if (!host.ownBody_) {
        Transform& t = object.transform();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        Vector2 p = t.position().xy();
        float angle = t.rotation() * kDeg2Rad;
        if (Finite(p) && std::isfinite(angle)) {
          def.position = ToB2(p);
          def.angle = angle;
        }
        def.gravityScale = 0;
        def.fixedRotation = true;
        def.allowSleep = false;
        host.ownBody_ = world_->CreateBody(&def);
        Stir(*host.ownBody_);
        host.placedAt_ = FromB2(def.position);
        host.placedAngle_ = def.angle;
      }
      c.body_ = host.ownBody_;
    }
    host.colliders_.push_back(&c);
    c.host_ = &host;
  }
  c.rigidbody_ = rb;
  c.world_ = this;
  ++c.generation_;
  if (rb) rb->attached_.push_back(&c);
  BuildFixtures(c);
  if (rb) rb->ApplyMass();
}

void PhysicsWorld::Detach(Collider2D& c, bool updateMass) {
  if (!c.body_) return;
  DestroyFixtures(c);
  Rigidbody2D* rb = c.rigidbody_;
  if (rb) std::erase(rb->attached_, &c);
  if (ColliderHost* host = c.host_) {
    std::erase(host->colliders_, &c);
    if (host->colliders_.empty()) DropHost(*host);
  }
  c.body_ = nullptr;
  c.rigidbody_ = nullptr;
  c.host_ = nullptr;
  c.world_ = nullptr;
  if (updateMass && rb) rb->ApplyMass();
}

// Colliders under root whose carrier changed (a rigidbody came or went) move to the new one.
void PhysicsWorld::Reattach(GameObject& root) {
  // Reused buffers for the outermost call, so activating a pooled object allocates nothing.
  std::vector<Collider2D*> nestedFound, nestedMoving;
  const bool outer = reattachDepth_++ == 0;
  std::vector<Collider2D*>& found = outer ? reattachFound_ : nestedFound;
  std::vector<Collider2D*>& moving = outer ? reattachMoving_ : nestedMoving;
  found.clear();
  moving.clear();
  CollectColliders(root, found);
  for (Collider2D* c : found) {
    if (!c->wanted_) continue;
    if (!c->body_ || NearestBody(c->gameObject()) != c->rigidbody_) moving.push_back(c);
  }
  for (Collider2D* c : moving) Detach(*c, false);
  for (Collider2D* c : moving) Attach(*c);
  --reattachDepth_;
}

void PhysicsWorld::CollectColliders(GameObject& o, std::vector<Collider2D*>& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& comp : o.components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && !c->destroyed()) out.push_back(c);
  for (Transform* child : o.transform().children()) CollectColliders(child->gameObject(), out);
}

// The shape's pose relative to the body that carries it.
static Collider2D::Frame ComputeFrame(const Collider2D& c, const GameObject& bodyObject) {
  const Transform& ct = c.transform();
  Vector3 s = ct.lossyScale();
  if (&bodyObject == &c.gameObject()) return {{0, 0}, 0, {s.x, s.y}};
  const Transform& bt = bodyObject.transform();
  float br = bt.rotation();
  Vector2 rel = math::Rotate(ct.position().xy() - bt.position().xy(), -br);
  return {rel, ct.rotation() - br, {s.x, s.y}};
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
  if (c.rigidbody_) c.rigidbody_->turnsInPlace_ = 0;
  const GameObject& bodyObject = c.rigidbody_ ? c.rigidbody_->gameObject() : c.gameObject();
  c.frame_ = ComputeFrame(c, bodyObject);
  c.pieces_.clear();
  c.BuildPieces(c.pieces_);
  for (const ShapePiece& piece : c.pieces_) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    ShapeKind kind =
        MakeShape(piece, c.frame_.position, c.frame_.rotation, c.frame_.scale, circle, polygon);
    if (kind == ShapeKind::None) continue;
    const b2Shape* shape =
        kind == ShapeKind::Circle ? static_cast<const b2Shape*>(&circle) : &polygon;
    if (!c.isTrigger_) {
      b2FixtureDef def;
      def.shape = shape;
      def.density = c.density_;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
      c.fixtures_.push_back(c.body_->CreateFixture(&def));
    }
    c.contactPieces_.push_back(space_->Add(c, *c.body_, *shape, c.density_, ++piecesBorn_));
  }
  Stir(*c.body_);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  if (c.rigidbody_) c.rigidbody_->turnsInPlace_ = 0;
  for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
  for (ContactPiece* p : c.contactPieces_) space_->Remove(p);
  c.contactPieces_.clear();
}

// Changes the fixtures' shapes where they are, so the contacts they have carry on; false when
// the pieces no longer match the fixtures one for one.
bool PhysicsWorld::ReshapeInPlace(Collider2D& c) {
  if (c.rigidbody_) c.rigidbody_->turnsInPlace_ = 0;
  const GameObject& bodyObject = c.rigidbody_ ? c.rigidbody_->gameObject() : c.gameObject();
  Collider2D::Frame frame = ComputeFrame(c, bodyObject);
  c.pieces_.clear();
  c.BuildPieces(c.pieces_);
  size_t k = 0;
  for (const ShapePiece& piece : c.pieces_) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    ShapeKind kind = MakeShape(piece, frame.position, frame.rotation, frame.scale, circle, polygon);
    if (kind == ShapeKind::None) continue;
    if (k >= c.contactPieces_.size()) return false;
    ContactPiece& placed = *c.contactPieces_[k];
    if (placed.circle != (kind == ShapeKind::Circle)) return false;
    const b2Shape& shape =
        kind == ShapeKind::Circle ? static_cast<const b2Shape&>(circle) : polygon;
    space_->Reshape(placed, shape, c.density_);
    if (!c.fixtures_.empty()) {
      b2Fixture* f = c.fixtures_[k];
      if (kind == ShapeKind::Circle)
        *static_cast<b2CircleShape*>(f->GetShape()) = circle;
      else
        *static_cast<b2PolygonShape*>(f->GetShape()) = polygon;
      f->SetDensity(c.density_);
    }
    ++k;
  }
  if (k != c.contactPieces_.size()) return false;
  c.frame_ = frame;
  // Moving the body onto its own pose refreshes the solid fixtures' boxes in the broad phase.
  if (!c.fixtures_.empty()) c.body_->SetTransform(c.body_->GetPosition(), c.body_->GetAngle());
  Stir(*c.body_);
  return true;
}

void PhysicsWorld::ColliderReshaped(Collider2D& c, bool rebuild) {
  if (!c.body_) return;
  if (rebuild || !ReshapeInPlace(c)) {
    DestroyFixtures(c);
    ++c.generation_;
    BuildFixtures(c);
  }
  if (c.rigidbody_) c.rigidbody_->ApplyMass();
}

void PhysicsWorld::HostMoved(ColliderHost& host) {
  // Moved under (or out from under) another rigidbody: the colliders change carrier.
  if (!host.colliders_.empty() &&
      NearestBody(host.object()) != host.colliders_.front()->rigidbody_) {
    Reattach(host.object());  // may free this host
    return;
  }
  Transform& t = host.object().transform();
  if (b2Body* b = host.ownBody_) {
    Vector2 p = t.position().xy();
    float angle = t.rotation() * kDeg2Rad;
    if (!FinitePose(host.object().name, p, angle)) return;
    b->SetTransform(ToB2(p), angle);
    Stir(*b);
    host.placedAt_ = p;
    host.placedAngle_ = angle;
    for (Collider2D* c : host.colliders_)
      for (ContactPiece* piece : c->contactPieces_) space_->Place(*piece);
  }
  for (size_t i = 0; i < host.colliders_.size(); ++i) {
    Collider2D& c = *host.colliders_[i];
    const GameObject& bodyObject = c.rigidbody_ ? c.rigidbody_->gameObject() : c.gameObject();
    if (!Near(ComputeFrame(c, bodyObject), c.frame_)) ColliderReshaped(c, false);
  }
}

void PhysicsWorld::ColliderForget(Collider2D& c, bool tellPartners) {
  if (c.body_) Detach(c, true);
  const std::uint64_t id = c.id_;
  std::erase_if(pending_, [id](const Event& e) { return e.lo == id || e.hi == id; });
  std::vector<Collider2D*> partners;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.lo != id && p.hi != id) return false;
    if (p.announced) partners.push_back(p.lo == id ? p.b : p.a);
    return true;
  });
  if (!tellPartners) return;
  for (Collider2D* partner : partners)
    if (SideOn(*partner)) Deliver(*partner, c, false);
}

// ---- contacts -----------------------------------------------------------------------------

bool PhysicsWorld::PairLess(const Pair& p, const std::pair<std::uint64_t, std::uint64_t>& key) {
  return p.lo != key.first ? p.lo < key.first : p.hi < key.second;
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(std::uint64_t lo, std::uint64_t hi) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair{lo, hi}, PairLess);
  return it != pairs_.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

// Piece contacts become collider pairs: a pair begins with its first touching piece pair and
// ends with its last.
void PhysicsWorld::PieceContact(Collider2D& ca, Collider2D& cb, bool begin) {
  Collider2D* a = &ca;
  Collider2D* b = &cb;
  if (a == b) return;
  if (a->id_ > b->id_) std::swap(a, b);
  Pair* p = FindPair(a->id_, b->id_);
  if (begin) {
    if (!p) {
      auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair{a->id_, b->id_}, PairLess);
      p = &*pairs_.insert(it, Pair{a->id_, b->id_, a, b});
    }
    if (p->touching++ == 0)
      pending_.push_back(
          {a->id_, b->id_, ++eventSeq_, a->generation_, b->generation_, EventKind::Begin});
  } else {
    if (!p || p->touching == 0) return;
    if (--p->touching == 0)
      pending_.push_back(
          {a->id_, b->id_, ++eventSeq_, a->generation_, b->generation_, EventKind::End});
  }
}

bool PhysicsWorld::SideOn(const Collider2D& c) {
  const GameObject& o = c.gameObject();
  return c.wanted_ && c.body_ && o.activeInHierarchy() && !o.destroyed();
}

// Hands out the contacts recorded since the last dispatch, pair by pair in the colliders'
// creation order (the older collider's object first). An enter goes out only while both
// colliders are on; an exit goes to each side that is still on, and only after an enter.
void PhysicsWorld::Dispatch() {
  if (!pending_.empty()) {
    dispatching_.swap(pending_);
    std::sort(dispatching_.begin(), dispatching_.end(), [](const Event& x, const Event& y) {
      if (x.lo != y.lo) return x.lo < y.lo;
      if (x.hi != y.hi) return x.hi < y.hi;
      return x.seq < y.seq;
    });
    for (size_t i = 0; i < dispatching_.size(); ++i) {
      const Event e = dispatching_[i];
      Pair* p = FindPair(e.lo, e.hi);
      if (!p) continue;
      Collider2D& a = *p->a;
      Collider2D& b = *p->b;
      if (e.kind == EventKind::Begin) {
        if (p->announced || e.genA != a.generation_ || e.genB != b.generation_) continue;
        if (!SideOn(a) || !SideOn(b)) continue;
        p->announced = true;
        Deliver(a, b, true);
        Deliver(b, a, true);
      } else {
        if (!p->announced) continue;
        p->announced = false;
        Deliver(a, b, false);
        Deliver(b, a, false);
      }
    }
    dispatching_.clear();
  }
  std::erase_if(pairs_, [](const Pair& p) { return p.touching == 0 && !p.announced; });
}

// Every component of self's object hears of other, enabled or not, while the object stays on.
void PhysicsWorld::Deliver(Collider2D& self, Collider2D& other, bool enter) {
  if (!SideOn(self)) return;
  GameObject& o = self.gameObject();
  const size_t n = o.components().size();
  for (size_t i = 0; i < n && i < o.components().size(); ++i) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    Component& comp = *o.components()[i];
    if (enter)
      RunGuarded(comp, "OnTriggerEnter2D", [&] { comp.OnTriggerEnter2D(other); });
    else
      RunGuarded(comp, "OnTriggerExit2D", [&] { comp.OnTriggerExit2D(other); });
  }
}

// ---- queries ------------------------------------------------------------------------------

bool PhysicsWorld::PassesMask(const Collider2D& c, int layerMask) {
  int layer = c.gameObject().layer;
  if (layer < 0 || layer >= LayerMask::kLayerCount) return false;
  return (static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer)) & 1u;
}

void PhysicsWorld::Candidates(Vector2 lower, Vector2 upper, int layerMask) const {
  pieceScratch_.clear();
  b2AABB box;
  box.lowerBound = ToB2(lower);
  box.upperBound = ToB2(upper);
  space_->Query(box, [&](const ContactPiece& p) {
    if (SideOn(*p.collider) && PassesMask(*p.collider, layerMask)) pieceScratch_.push_back(&p);
  });
}

void PhysicsWorld::Overlaps(const b2Shape& shape, Vector2 lower, Vector2 upper,
                            int layerMask) const {
  Candidates(lower, upper, layerMask);
  queryScratch_.clear();
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  box.lowerBound = ToB2(lower);
  box.upperBound = ToB2(upper);
  for (const ContactPiece* p : pieceScratch_)
    if (ContactSpace::BoxesNear(p->tightBox(), box) &&
        b2TestOverlap(&shape, 0, &p->shape(), 0, identity, p->body->GetTransform()))
      queryScratch_.push_back(p->collider);
  std::sort(queryScratch_.begin(), queryScratch_.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->id_ < y->id_; });
  queryScratch_.erase(std::unique(queryScratch_.begin(), queryScratch_.end()), queryScratch_.end());
}

void PhysicsWorld::QueryCircle(Vector2 center, float radius, int layerMask) const {
  queryScratch_.clear();
  if (!(radius > 0) || !std::isfinite(radius) || !Finite(center)) return;
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  Overlaps(circle, center - Vector2{radius, radius}, center + Vector2{radius, radius}, layerMask);
}

void PhysicsWorld::QueryBox(Vector2 center, Vector2 size, float angle, int layerMask) const {
  queryScratch_.clear();
  if (!(size.x > 0) || !(size.y > 0) || !Finite(size) || !Finite(center) || !std::isfinite(angle))
    return;
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(center), angle * kDeg2Rad);
  box.m_radius = 0;  // the query box is exact, without the polygon skin
  Vector2 lower = FromB2(box.m_vertices[0]), upper = lower;
  for (int i = 1; i < box.m_count; ++i) {
    Vector2 v = FromB2(box.m_vertices[i]);
    lower = {std::min(lower.x, v.x), std::min(lower.y, v.y)};
    upper = {std::max(upper.x, v.x), std::max(upper.y, v.y)};
  }
  Overlaps(box, lower, upper, layerMask);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius,
                                                        int layerMask) const {
  QueryCircle(center, radius, layerMask);
  return queryScratch_;
}

void PhysicsWorld::OverlapCircleInto(Vector2 center, float radius, int layerMask,
                                     std::vector<Collider2D*>& out) const {
  QueryCircle(center, radius, layerMask);
  out.assign(queryScratch_.begin(), queryScratch_.end());
}

// The single-answer queries read the scratch list in place: no list is copied for them.
Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, int layerMask) const {
  QueryCircle(center, radius, layerMask);
  return queryScratch_.empty() ? nullptr : queryScratch_.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                     int layerMask) const {
  QueryBox(center, size, angle, layerMask);
  return queryScratch_;
}

Collider2D* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle,
                                     int layerMask) const {
  QueryBox(center, size, angle, layerMask);
  return queryScratch_.empty() ? nullptr : queryScratch_.front();
}

std::vector<RaycastHit2D> PhysicsWorld::CircleCastAll(Vector2 origin, float radius,
                                                      Vector2 direction, float distance,
                                                      int layerMask) const {
  std::vector<RaycastHit2D> hits;
  if (!(radius > 0) || !std::isfinite(radius) || !Finite(origin)) return hits;
  Vector2 dir = Finite(direction) ? direction.normalized() : Vector2::zero();
  float travel =
      dir == Vector2::zero() || !(distance > 0) ? 0.0f : std::min(distance, kMaxCastDistance);
  Vector2 end = origin + dir * travel;
  Vector2 lower{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
  Vector2 upper{std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
  Candidates(lower, upper, layerMask);

  b2CircleShape circle;
  circle.m_p = ToB2(origin);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  for (const ContactPiece* p : pieceScratch_) {
    Collider2D* c = p->collider;
    const b2Transform& xf = p->body->GetTransform();
    if (b2TestOverlap(&circle, 0, &p->shape(), 0, identity, xf)) {
      hits.push_back({c, 0});
      continue;
    }
    if (travel <= 0) continue;
    b2ShapeCastInput in;
    in.proxyA.Set(&p->shape(), 0);
    in.proxyB.Set(&circle, 0);
    in.transformA = xf;
    in.transformB = identity;
    in.translationB = ToB2(dir * travel);
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in)) hits.push_back({c, out.lambda * travel});
  }
  // One hit per collider (its nearest fixture), nearest first, ties by creation.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    if (x.collider->id_ != y.collider->id_) return x.collider->id_ < y.collider->id_;
    return x.distance < y.distance;
  });
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const RaycastHit2D& x, const RaycastHit2D& y) {
                           return x.collider == y.collider;
                         }),
             hits.end());
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    return x.distance < y.distance;
  });
  return hits;
}

}  // namespace platform

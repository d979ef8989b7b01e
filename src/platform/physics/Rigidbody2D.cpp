/*
 * Holds a rigidbody's settings and passes them to its Box2D body while it has one. Enabling and
 * disabling go through the scene's PhysicsWorld; motion is read from the body when it exists and
 * from the fields otherwise. Without a body, velocities and forces are kept only while Arriving()
 * holds and are dropped at other times. Changes of mass, body type or rotation freezing end in
 * ApplyMass, which gives the body its mass data.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/physics/internal/Box2DConvert.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {
namespace {

using box2d::ToB2;

constexpr float kMinMass = 0.0001f;
// A body without colliders turns like a disc of radius 0.5: I = m r^2 / 2.
constexpr float kBareInertiaPerMass = 0.125f;

// A few carried colliders fit from the start, so switching a pooled copy on allocates nothing.
constexpr std::size_t kCarriedColliders = 4;

}  // namespace

Rigidbody2D::Rigidbody2D() {
  attached_.reserve(kCarriedColliders);
}

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->BodyGone(*this);
}

void Rigidbody2D::OnEnable() {
  wanted_ = true;
  scene().System<PhysicsWorld>().BodyOn(*this);
}

void Rigidbody2D::OnDisable() {
  wanted_ = false;
  if (world_) world_->BodyOff(*this);
  // The next activation starts at rest.
  velocity_ = Vector2::zero();
  angularVelocity_ = 0;
  // Forces still waiting for a body go too, so they cannot carry over into a later activation.
  pendingForce_ = pendingImpulse_ = Vector2::zero();
  pendingTorque_ = pendingAngularImpulse_ = 0;
  hasPending_ = false;
}

// True while the component is enabled on an active, undestroyed object but has no body yet. Motion
// set in that gap is stored in the fields.
bool Rigidbody2D::Arriving() const {
  return !body_ && enabled() && gameObject().activeInHierarchy() && !gameObject().destroyed();
}

void Rigidbody2D::OnTransformWritten() {
  if (world_) world_->BodyMoved(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  if (world_) world_->BodyRetyped(*this);
  PhysicsWorld::Stir(*body_);
  // Box2D's SetType recomputes the mass from the fixture densities, so the mass has to be applied
  // again after it.
  ApplyMass();
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (body_) {
    body_->SetLinearVelocity(ToB2(v));
  } else if (Arriving()) {
    velocity_ = v;
    // A set velocity replaces impulses queued before it, while queued forces stay. An impulse
    // added afterwards is still kept.
    pendingImpulse_ = Vector2::zero();
  }
}

float Rigidbody2D::angularVelocity() const {
  // Box2D works in radians per second, this class in degrees.
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (freezeRotation_) degreesPerSecond = 0;
  if (body_) {
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  } else if (Arriving()) {
    angularVelocity_ = degreesPerSecond;
    pendingAngularImpulse_ = 0;
  }
}

float Rigidbody2D::mass() const {
  // Box2D reports zero mass for bodies that are not dynamic, so those return the stored value. For
  // a dynamic body with automatic mass the result can differ from mass_.
  return body_ && type_ == RigidbodyType2D::Dynamic ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // A mass of zero or less becomes kMinMass.
  mass_ = std::max(kMinMass, mass);
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
  useAutoMass_ = automatic;
  ApplyMass();
}

float Rigidbody2D::inertia() const {
  if (!body_) return 0;
  b2Vec2 c = body_->GetLocalCenter();
  // GetInertia is taken about the body's origin; the subtraction moves it to the centre of mass.
  // With mass 2, a centre 3 away and an inertia of 20, the result is 20 - 2 * 9 = 2.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

// Mass from the set value (or the colliders' densities), spread out as the fixtures' shapes
// spread it; the centre of mass is the fixtures' own.
void Rigidbody2D::ApplyMass() {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  float m = 0, I = 0;
  b2Vec2 c(0, 0);
  PhysicsWorld::ColliderMass(*this, m, c, I);
  b2MassData out;
  // Automatic mass falls back to 1 when the colliders add up to no mass.
  out.mass = useAutoMass_ ? (m > 0 ? m : 1.0f) : mass_;
  if (m > 0) {
    c *= 1.0f / m;
    // Inertia about the centre of mass, scaled to the final mass. With m 2, I 20, a centre 3 away
    // and a final mass of 4: (20 - 18) * 2 = 4.
    float centred = (I - m * b2Dot(c, c)) * (out.mass / m);
    // Keep it clear of zero: Box2D asserts on a non-positive inertia after taking it apart.
    centred = std::max(centred, 1e-5f * out.mass * (1.0f + b2Dot(c, c)));
    out.center = c;
    // SetMassData expects the inertia about the body's origin, so the centre's share is added
    // back: 4 + 4 * 9 = 40 in the same example.
    out.I = centred + out.mass * b2Dot(c, c);
  } else {
    out.center.SetZero();
    out.I = kBareInertiaPerMass * out.mass;
  }
  body_->SetMassData(&out);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  if (freeze == freezeRotation_) return;
  freezeRotation_ = freeze;
  // Covers the time without a body; SetFixedRotation clears a live body's spin itself.
  if (freeze) angularVelocity_ = 0;
  if (!body_) return;
  body_->SetFixedRotation(freeze);  // Box2D recomputes the mass from densities here
  ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (!body_) return;
  body_->SetEnabled(simulated);
  if (world_) world_->BodyEnabled(*this);
  PhysicsWorld::Stir(*body_);
}

Vector2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (body_) {
    if (mode == ForceMode2D::Force) {
      body_->ApplyForceToCenter(ToB2(force), true);
      // Marks force mode only: a force waits in the body for the next step, while an impulse
      // changes the velocity at once.
      forced_ = true;
    } else
      body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    PhysicsWorld::Stir(*body_);
    return;
  }
  if (!Arriving()) return;
  (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
  hasPending_ = true;
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
  // The force is turned into world axes once, at the call, so a queued one keeps its direction if
  // the object turns later.
  AddForce(math::Rotate(localForce, rotation()), mode);
}

// Unlike angular velocity, torque goes to Box2D without a degree conversion.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (body_) {
    if (mode == ForceMode2D::Force) {
      body_->ApplyTorque(torque, true);
      forced_ = true;
    } else
      body_->ApplyAngularImpulse(torque, true);
    PhysicsWorld::Stir(*body_);
    return;
  }
  if (!Arriving()) return;
  (mode == ForceMode2D::Force ? pendingTorque_ : pendingAngularImpulse_) += torque;
  hasPending_ = true;
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class b2Body;

namespace platform {

class Collider2D;
class PhysicsWorld;

// How a body moves. Only dynamic bodies touch each other: two bodies that are both kinematic or
// static never make a contact, so everything that must touch something is dynamic.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: a continuous push over the next physics step. Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

// A 2D physics body for its object and the colliders on it and below it. The body exists while
// the component is on and its object is active; it starts at the transform's pose with zero
// velocity (a write made during that same activation, before the body came, is kept). Writing
// the transform teleports the body; after each step the body writes its pose back.
class Rigidbody2D : public Component, public TransformObserver {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  [[nodiscard]] RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);

  // World units per second.
  [[nodiscard]] Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  [[nodiscard]] float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // The body's mass; by default a set value (1), with the colliders' shapes only spreading it
  // out for turning. With useAutoMass the colliders' areas times their densities make it.
  [[nodiscard]] float mass() const;
  void SetMass(float mass);
  [[nodiscard]] bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool automatic);
  // Rotational inertia about the centre of mass (0 with frozen rotation or no body).
  [[nodiscard]] float inertia() const;

  // Linear and angular damping.
  [[nodiscard]] float drag() const { return drag_; }
  void SetDrag(float drag);
  [[nodiscard]] float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // Multiplies the world's gravity (which is zero in this game).
  [[nodiscard]] float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  [[nodiscard]] bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // A body that is not simulated keeps its place and has no contacts and no query hits.
  [[nodiscard]] bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  // The body's pose (the transform's while there is no body).
  [[nodiscard]] Vector2 position() const;
  [[nodiscard]] float rotation() const;

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // A force given in the body's own frame: (0, 1) pushes along its up axis.
  void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
  // Counter-clockwise torque (or angular impulse), in the physics' radian units.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  void OnTransformWritten() override;

 private:
  friend class PhysicsWorld;

  void OnEnable() final;
  void OnDisable() final;
  // Calls made while the body is about to come (same activation) are kept; others are dropped.
  [[nodiscard]] bool Arriving() const;
  void ApplyMass();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float drag_ = 0, angularDrag_ = 0.05f;
  float gravityScale_ = 0;
  bool freezeRotation_ = false;
  bool simulated_ = true;

  // While there is no body: the velocities it will start with, and pushes waiting for it.
  Vector2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  Vector2 pendingForce_, pendingImpulse_;
  float pendingTorque_ = 0, pendingAngularImpulse_ = 0;
  bool hasPending_ = false;
  bool forced_ = false;  // a force or torque went to the body since the last step

  bool wanted_ = false;  // between OnEnable and OnDisable
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::size_t bodyIndex_ = 0;  // in the world's list of bodies
  // Whether every piece on the body is a circle about its origin: 0 unknown, 1 yes, 2 no.
  std::uint8_t turnsInPlace_ = 0;
  std::vector<Collider2D*> attached_;
};

}  // namespace platform

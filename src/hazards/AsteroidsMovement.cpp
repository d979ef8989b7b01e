#include "hazards/AsteroidsMovement.h"

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"

namespace quorvel {

using namespace platform;

void AsteroidsMovement::OnEnable() {
  // The normalised point of a square, not a uniform angle: diagonals come up a little more.
  const float a = Random::Range(-1.0f, 1.0f);
  const float b = Random::Range(-1.0f, 1.0f);
  const Vector2 direction = Vector2{a, b}.normalized();
  const float push = Random::Range(speed * 0.5f, speed);
  rb->AddForce(direction * push, ForceMode2D::Impulse);
  rb->AddTorque(Random::Range(-torque, torque), ForceMode2D::Impulse);
}

void AsteroidsMovement::OnDisable() {
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(0);
}

}  // namespace quorvel

#include "services/SimpleStarRotator.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace quorvel {

namespace {
constexpr float kRandomRotationMin = 60.0f;
constexpr float kRandomRotationMax = 70.0f;
}  // namespace

void SimpleStarRotator::OnEnable() {
  // The flag draws a rate in 60..70 on each activation but keeps the configured rate: the draw
  // is made so the random sequence stays what it always was, and its value is dropped.
  if (randomRotation) {
    [[maybe_unused]] float drawn = platform::Random::Range(kRandomRotationMin, kRandomRotationMax);
  }
}

void SimpleStarRotator::Update() {
  float dt = 0;
  switch (state) {
    case State::Scaled:
      dt = platform::Time::deltaTime();
      break;
    case State::Unscaled:
      dt = platform::Time::unscaledDeltaTime();
      break;
    default:
      return;  // an unknown state leaves the transform still
  }
  rectTransform->Rotate(rotationAngle * dt);
}

}  // namespace quorvel

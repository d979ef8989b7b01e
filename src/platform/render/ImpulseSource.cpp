/*
 * Sums the live jolts into one offset and hands it to a camera with this component as the key.
 * GenerateImpulse adds an entry, and Advance ages, drops and sums them. applied_ remembers the
 * camera that holds the offset, so it can be cleared when the target changes or this component is
 * disabled or destroyed; appliedLife_ is asked first because the camera may be gone by then.
 */
#include "platform/render/ImpulseSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"

namespace platform {

void ImpulseSource::GenerateImpulse(Vector3 velocity) {
  impulses_.push_back({velocity.xy(), 0, Random::Range(0, 1 << 20)});
}

float ImpulseSource::Envelope(float age) const {
  // With the default times, age 0.6 is 0.35 into the decay, so k is 0.5 and the strength 0.25. A
  // phase of zero length is skipped without dividing by it.
  if (age < attackTime) return attackTime > 0 ? age / attackTime : 1.0f;
  age -= attackTime;
  if (age < sustainTime) return 1.0f;
  age -= sustainTime;
  if (age < decayTime) {
    const float k = 1.0f - age / decayTime;
    return k * k;
  }
  return 0.0f;
}

void ImpulseSource::Advance(float dt) {
  offset_ = {};
  const float life = attackTime + sustainTime + decayTime;
  for (std::size_t i = 0; i < impulses_.size();) {
    Impulse& im = impulses_[i];
    im.age += dt;
    if (im.age >= life) {
      impulses_.erase(impulses_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Mostly along the velocity, with a little sideways noise.
    const float along = std::cos(2.0f * kPi * frequency * std::max(0.0f, im.age - attackTime));
    const float side = CameraShake::Noise(im.age * frequency * 2.0f, im.seed) * 0.25f;
    const Vector2 perp{-im.velocity.y, im.velocity.x};
    offset_ += (im.velocity * along + perp * side) * Envelope(im.age);
    ++i;
  }
  Camera* target = gameObject().GetComponentInChildren<Camera>();
  if (target == nullptr) target = Camera::main();
  if (applied_ != target) {
    if (applied_ && appliedLife_.alive()) applied_->ClearEffectOffset(this);
    applied_ = target;
    appliedLife_ = target ? target->lifeToken() : LifeToken();
  }
  // This also runs with no impulses left, so a zero offset replaces that of the last jolt.
  if (target) target->SetEffectOffset(this, offset_, 0);
}

void ImpulseSource::LateUpdate() {
  Advance(Time::deltaTime());
}

void ImpulseSource::OnDisable() {
  if (applied_ && appliedLife_.alive()) applied_->ClearEffectOffset(this);
  applied_ = nullptr;
}

ImpulseSource::~ImpulseSource() {
  if (applied_ && appliedLife_.alive()) applied_->ClearEffectOffset(this);
}

}  // namespace platform

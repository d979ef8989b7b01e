/*
 * Shakes a camera by adding up fading noise curves and handing it the sum as an effect offset.
 * ShakeOnce queues a shake, and LateUpdate ages them all through Advance, which drops the finished
 * ones. The offset is keyed by this component's address, so it has to be cleared from the camera
 * when the component is disabled, destroyed or finds another target.
 */
#include "platform/render/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace platform {

namespace {

// Hashes cell and seed to a repeatable slope from -1 (low bits 0) to 1 (low bits 65535).
float Gradient1(std::int32_t cell, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(cell) * 0x9E3779B1u ^
                    static_cast<std::uint32_t>(seed) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

}  // namespace

// Gradient noise: zero at whole x, blended smoothly between neighbouring cells. Halfway, slopes 1
// and -1 both give 0.5, the peak, hence the doubling to fill -1..1.
float CameraShake::Noise(float x, int seed) {
  const float f = std::floor(x);
  const auto cell = static_cast<std::int32_t>(f);
  const float t = x - f;
  const float a = Gradient1(cell, seed) * t;
  const float b = Gradient1(cell + 1, seed) * (t - 1.0f);
  const float s = t * t * t * (t * (t * 6 - 15) + 10);
  return math::Clamp((a + (b - a) * s) * 2.0f, -1.0f, 1.0f);
}

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  Shake s{magnitude, roughness, std::max(0.0f, fadeInTime), std::max(0.0f, fadeOutTime)};
  s.seed = Random::Range(0, 1 << 20);
  s.tick = Random::Range(0.0f, 100.0f);
  shakes_.push_back(s);
}

Camera* CameraShake::Target() const {
  if (Camera* c = gameObject().GetComponentInChildren<Camera>()) return c;
  return Camera::main();
}

void CameraShake::Advance(float dt) {
  offset_ = {};
  rotation_ = 0;
  for (std::size_t i = 0; i < shakes_.size();) {
    Shake& s = shakes_[i];
    s.age += dt;
    float fade;
    // With fadeIn 1 and fadeOut 2, fade is 0.5 at age 0.5 and again at age 2, and the shake goes
    // at age 3. A zero fade time never passes its test, so nothing is divided by zero.
    if (s.age < s.fadeIn)
      fade = s.age / s.fadeIn;
    else if (s.age < s.fadeIn + s.fadeOut)
      fade = 1.0f - (s.age - s.fadeIn) / s.fadeOut;
    else {
      // The next shake slides into slot i, so i stays.
      shakes_.erase(shakes_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Scaled by fade too, so a shake slows down as it weakens.
    s.tick += dt * s.roughness * fade;
    const float amp = s.magnitude * fade;
    offset_.x += Noise(s.tick, s.seed) * amp * positionInfluence.x;
    // Neighbouring seeds give each axis its own curve.
    offset_.y += Noise(s.tick, s.seed + 1) * amp * positionInfluence.y;
    rotation_ += Noise(s.tick, s.seed + 2) * amp * rotationInfluence;
    ++i;
  }
  Camera* target = Target();
  if (applied_ != target) {
    // The old camera may be gone, so the life token is checked before the pointer is used.
    if (applied_ && appliedLife_.alive()) applied_->ClearEffectOffset(this);
    applied_ = target;
    appliedLife_ = target ? target->lifeToken() : LifeToken();
  }
  if (target) target->SetEffectOffset(this, offset_, rotation_);
}

void CameraShake::LateUpdate() {
  Advance(Time::deltaTime());
}

void CameraShake::OnDisable() {
  if (applied_ && appliedLife_.alive()) applied_->ClearEffectOffset(this);
  applied_ = nullptr;
}

CameraShake::~CameraShake() {
  if (applied_ && appliedLife_.alive()) applied_->ClearEffectOffset(this);
}

}  // namespace platform

/*
 * Writes a value swinging between 0 and maxValue into the material each frame.
 */
#include "hazards/BulletPingPongEffect.h"

#include <cmath>

#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

namespace quorvel {

using namespace platform;

void BulletPingPongEffect::Update() {
  if (!material) throw MissingReference("BulletPingPongEffect has no material");
  // Scaled so that one rise lasts duration seconds: with maxValue 4 and duration 2, t reaches 4
  // after 2 s.
  const float t = Time::time() * maxValue / duration;
  material->SetFloat(propertyName, math::PingPong(t, maxValue));
}

}  // namespace quorvel

/*
 * Turns the real-time clock into a triangle wave and writes it to a material property on each
 * call.
 */
#include "shop/PingPongClass.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

namespace quorvel {

using namespace platform;

float PingPongClass::PingPongBetween(float minValue, float maxValue, float time, float duration) {
  // With duration 2, time 3 gives 1.5, folded back to 0.5; duration must not be zero.
  const float p = math::Clamp01(math::PingPong(time / duration, 1));
  return minValue + (maxValue - minValue) * p;
}

void PingPongClass::PingPongMaterial(Material& ocelotMaterial) const {
  if (!ocelotMaterial.IsKeywordEnabled(Material::kGhostOn)) return;
  ocelotMaterial.SetFloat(
      matString, PingPongBetween(minValue, maxValue, Time::realtimeSinceStartup(), bouncer));
}

}  // namespace quorvel

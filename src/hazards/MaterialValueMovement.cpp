/*
 * Drives a material float linearly by elapsed time and, near its end value, enables the boss's
 * other components once.
 */
#include "hazards/MaterialValueMovement.h"

#include <cmath>

#include "hazards/BossShoot.h"
#include "hazards/RandomMovement.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

namespace quorvel {

using namespace platform;

void MaterialValueMovement::Update() {
  if (!targetMaterial || hasReachedEndValue) return;
  timeElapsed += Time::deltaTime();
  const float t = math::Clamp01(timeElapsed / duration);
  const float value = startValue + (endValue - startValue) * t;
  targetMaterial->SetFloat(propertyName, value);
  // With the default values the float covers 1.355 in 2 seconds, so it comes within 0.01 at about
  // 1.985 seconds.
  if (std::fabs(value - endValue) < threshold) OnValueReached();
}

void MaterialValueMovement::OnValueReached() {
  hasReachedEndValue = true;
  randomMovement->SetEnabled(true);
  if (bossShoot) bossShoot->SetEnabled(true);
}

}  // namespace quorvel

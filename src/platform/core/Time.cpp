/*
 * Keeps the single clock state that the readings share, and picks the delta that suits the phase
 * being run.
 */
#include "platform/core/Time.h"

namespace platform {

Time::State& Time::S() {
  static State state;
  return state;
}

float Time::deltaTime() {
  const State& s = S();
  return static_cast<float>(s.inFixedStep ? s.fixedDelta : s.delta);
}

float Time::unscaledDeltaTime() {
  const State& s = S();
  return static_cast<float>(s.inFixedStep ? s.fixedDelta : s.unscaledDelta);
}

}  // namespace platform

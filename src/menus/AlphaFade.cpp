/*
 * Turns elapsed time into an alpha and hands it to the caller's setter once a frame until the
 * duration is used up.
 */
#include "menus/AlphaFade.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace quorvel {

float FadeAlpha(FadeDirection direction, float elapsed, float duration) {
  // The test on duration also prevents a division by zero. With a duration of 2, an elapsed 0.5
  // gives t = 0.25: alpha 0.25 fading in, 0.75 fading out.
  const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  return direction == FadeDirection::In ? t : 1.0f - t;
}

platform::Routine AlphaFade(std::function<void(float)> setAlpha, float duration,
                            FadeDirection direction, FadeClock clock) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += clock == FadeClock::Scaled ? platform::Time::deltaTime()
                                          : platform::Time::unscaledDeltaTime();
    setAlpha(FadeAlpha(direction, elapsed, duration));
    co_await platform::NextFrame{};
  }
  setAlpha(direction == FadeDirection::In ? 1.0f : 0.0f);
}

}  // namespace quorvel

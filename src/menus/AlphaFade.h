#pragma once

#include <functional>

#include "platform/core/Routine.h"

namespace quorvel {

// The alpha fades of the intros, curtains, help and tooltips. A fade in runs f(t) = clamp(t, 0, 1)
// and ends at alpha 1; a fade out runs 1 - clamp(t, 0, 1) and ends at 0.
enum class FadeDirection { In, Out };
// Which frame time a fade counts: scaled (stands still while paused) or real.
enum class FadeClock { Scaled, Real };

// The alpha of a fade after `elapsed` seconds of `duration`; the end value once elapsed reaches
// the duration, and at once for a duration of 0 or less.
[[nodiscard]] float FadeAlpha(FadeDirection direction, float elapsed, float duration);

// While elapsed < duration (tested before the frame's time is added): add the frame's time,
// write the alpha, wait a frame. Then write the end value exactly. A duration of 0 or less
// writes the end value at once, without waiting.
[[nodiscard]] platform::Routine AlphaFade(std::function<void(float)> setAlpha, float duration,
                                          FadeDirection direction, FadeClock clock);

}  // namespace quorvel

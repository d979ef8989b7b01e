/*
 * Derives the coefficients Process() applies, leaving its two running state values alone so the
 * sound carries on through a sweep.
 */
#include "platform/audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

namespace platform {

void StateVariableFilter::SetCutoff(float hz, float q) {
  const float nyquistSafe = sampleRate_ * 0.45f;
  // The tangent below grows without bound towards half the sample rate; at 48000 Hz the cutoff
  // stops at 21600.
  const float fc = std::clamp(hz, 10.0f, nyquistSafe);
  const float g = std::tan(3.14159265f * fc / sampleRate_);
  k_ = 1.0f / std::max(q, 0.05f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace platform

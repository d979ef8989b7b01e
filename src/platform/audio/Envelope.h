#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

// Amplitude shapes for synthesis, as functions of the time since a note began.
class Envelope {
 public:
  // Attack-decay-sustain-release: rises linearly over `attack`, falls exponentially toward
  // `sustain` (time constant `decay`) while the gate is held for `gate` seconds, then releases
  // exponentially (time constant `release`).
  static float Adsr(float t, float attack, float decay, float sustain, float release, float gate) {
    if (t < 0.0f) return 0.0f;
    const auto held = [&](float u) {
      if (u < attack) return attack > 0.0f ? u / attack : 1.0f;
      const float d = u - attack;
      return sustain + (1.0f - sustain) * std::exp(-d / std::max(decay, 1e-4f));
    };
    if (t < gate) return held(t);
    return held(gate) * std::exp(-(t - gate) / std::max(release, 1e-4f));
  }

  // A quick linear attack followed by an exponential fall (time constant `decay`).
  static float Percussive(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / std::max(decay, 1e-4f));
  }

  // 1 inside 0..length with short linear ramps of `edge` seconds at both ends (removes clicks).
  static float Window(float t, float length, float edge) {
    if (t < 0.0f || t > length) return 0.0f;
    const float in = edge > 0.0f ? std::min(t / edge, 1.0f) : 1.0f;
    const float out = edge > 0.0f ? std::min((length - t) / edge, 1.0f) : 1.0f;
    return std::min(in, out);
  }
};

}  // namespace platform

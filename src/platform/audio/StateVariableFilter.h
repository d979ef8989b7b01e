#pragma once

namespace platform {

// A resonant state-variable filter (trapezoidal, stable under fast cutoff sweeps) giving low-,
// band- and high-pass outputs of the same input.
class StateVariableFilter {
 public:
  struct Output {
    float low, band, high;
  };

  explicit StateVariableFilter(float sampleRate) : sampleRate_(sampleRate) {
    SetCutoff(1000, 0.7f);
  }

  // Cutoff in Hz (kept below the Nyquist limit) and resonance Q (0.5 = soft, 10 = ringing).
  void SetCutoff(float hz, float q);
  Output Process(float in) {
    const float v3 = in - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, in - k_ * v1 - v2};
  }
  float Low(float in) { return Process(in).low; }
  float Band(float in) { return Process(in).band; }
  float High(float in) { return Process(in).high; }

 private:
  float sampleRate_;
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace platform

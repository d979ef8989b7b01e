#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

// A band-limited (polyBLEP) oscillator for synthesising clips: sine, triangle, saw and pulse.
// Frequency can change every sample, so sweeps and vibrato stay continuous.
class Oscillator {
 public:
  enum class Wave { Sine, Triangle, Saw, Square };

  Oscillator(Wave wave, float sampleRate, float phase = 0.0f);

  // The next sample in -1..1 at `frequency` Hz; `pulseWidth` (0..1) shapes the square only.
  // Inline: synthesis calls it once per sample.
  float Next(float frequency, float pulseWidth = 0.5f) {
    const double dt = std::min(std::fabs(static_cast<double>(frequency)) * invRate_, 0.5);
    const double t = phase_;
    double out = 0.0;
    switch (wave_) {
      case Wave::Sine:
        out = SineOfPhase(t);
        break;
      case Wave::Triangle:
        out = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
        break;
      case Wave::Saw:
        out = 2.0 * t - 1.0 - PolyBlep(t, dt);
        break;
      case Wave::Square: {
        const double pw = std::clamp(static_cast<double>(pulseWidth), 0.05, 0.95);
        out = t < pw ? 1.0 : -1.0;
        out += PolyBlep(t, dt);
        double shifted = t - pw;
        if (shifted < 0.0) shifted += 1.0;
        out -= PolyBlep(shifted, dt);
        break;
      }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(out);
  }
  void SetWave(Wave wave) { wave_ = wave; }
  [[nodiscard]] float phase() const { return static_cast<float>(phase_); }

 private:
  // sin(2πt) for t in 0..1 by a minimax polynomial on a quarter wave (error about 1e-6),
  // several times cheaper than the library sine.
  static double SineOfPhase(double t) {
    float x = static_cast<float>(6.283185307179586 * (0.5 - t));  // sin(2πt) = sin(π - 2πt)
    if (x > 1.5707963f) x = 3.1415927f - x;
    if (x < -1.5707963f) x = -3.1415927f - x;
    const float x2 = x * x;
    return x * (0.99999661f + x2 * (-0.16664824f + x2 * (0.00830629f + x2 * -0.00018363f)));
  }

  // The polynomial band-limited step correction around a discontinuity at phase 0.
  static double PolyBlep(double t, double dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }

  Wave wave_;
  double invRate_;
  double phase_;
};

}  // namespace platform

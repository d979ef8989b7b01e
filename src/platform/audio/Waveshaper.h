#pragma once

namespace platform {

// Saturation curves for synthesis.
class Waveshaper {
 public:
  // A cheap tanh: linear near 0, smoothly reaching ±1 at ±3 and flat beyond.
  static float SoftClip(float x) {
    if (x <= -3.0f) return -1.0f;
    if (x >= 3.0f) return 1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
  }
};

}  // namespace platform

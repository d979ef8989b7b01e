#pragma once

#include "platform/core/Math.h"

namespace platform {

// The colour adjustment of the post-processing: a hue shift in degrees and a saturation from
// -100 (grey) through 0 (unchanged) to 100 (twice as saturated). Applied exactly to every flat
// colour the world draws: first the hue turns in HSV space, then the colour is pushed away
// from (or toward) its luminance. Alpha never changes.
struct ColorAdjustments {
  bool active = true;
  float hueShift = 0;    // degrees, any value (wraps)
  float saturation = 0;  // -100 … 100

  [[nodiscard]] bool isIdentity() const {
    return !active || (saturation == 0 && std::fmod(hueShift, 360.0f) == 0);
  }
  // The adjusted colour, channels clamped to 0..1.
  [[nodiscard]] Color Apply(Color c) const;

  [[nodiscard]] static Color ShiftHue(Color c, float degrees);
  [[nodiscard]] static Color Saturate(Color c, float saturation);
  // Rec. 709 luminance.
  [[nodiscard]] static float Luminance(Color c) {
    return 0.2126729f * c.r + 0.7151522f * c.g + 0.0721750f * c.b;
  }
};

}  // namespace platform

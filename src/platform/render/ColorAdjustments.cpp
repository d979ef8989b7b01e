/*
 * Turns a flat colour's hue and scales its distance from its own luminance. Apply chains the two
 * steps, hue first, and clamps the result even when the adjustment is inactive.
 */
#include "platform/render/ColorAdjustments.h"

#include <algorithm>
#include <cmath>

namespace platform {

Color ColorAdjustments::ShiftHue(Color c, float degrees) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float chroma = max - min;
  if (chroma <= 0) return c;  // greys have no hue
  float h;                    // 0..6
  if (max == c.r)
    h = std::fmod((c.g - c.b) / chroma + 6.0f, 6.0f);
  else if (max == c.g)
    h = (c.b - c.r) / chroma + 2.0f;
  else
    h = (c.r - c.g) / chroma + 4.0f;
  h += degrees / 60.0f;
  // The floor also brings negative hues back into range, which fmod alone would not: h 1 shifted
  // by -120 degrees is -1 and becomes 5.
  h = h - 6.0f * std::floor(h / 6.0f);
  // Back from hue, chroma and value.
  const float x = chroma * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h) % 6) {
    case 0:
      r = chroma, g = x;
      break;
    case 1:
      r = x, g = chroma;
      break;
    case 2:
      g = chroma, b = x;
      break;
    case 3:
      g = x, b = chroma;
      break;
    case 4:
      r = x, b = chroma;
      break;
    default:
      r = chroma, b = x;
      break;
  }
  return {r + min, g + min, b + min, c.a};
}

Color ColorAdjustments::Saturate(Color c, float saturation) {
  // k runs from 0 to 2, so -100 collapses each channel onto the luminance and 100 doubles its
  // distance from it. The result can leave 0..1 until Apply clamps it.
  const float k = 1.0f + math::Clamp(saturation, -100.0f, 100.0f) / 100.0f;
  const float l = Luminance(c);
  return {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k, c.a};
}

Color ColorAdjustments::Apply(Color c) const {
  if (active) {
    if (std::fmod(hueShift, 360.0f) != 0) c = ShiftHue(c, hueShift);
    if (saturation != 0) c = Saturate(c, saturation);
  }
  return {math::Clamp01(c.r), math::Clamp01(c.g), math::Clamp01(c.b), math::Clamp01(c.a)};
}

}  // namespace platform

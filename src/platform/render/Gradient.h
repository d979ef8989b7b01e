#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct GradientColorKey {
  Color color = Color::white();
  float time = 0;  // 0..1
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;  // 0..1
};

// A colour ramp over 0..1 with separate colour and alpha keys, blended linearly between keys
// and held flat before the first and after the last. No keys reads as opaque white.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
  }
  // From a to b, colour and alpha.
  [[nodiscard]] static Gradient Between(Color a, Color b) {
    return Gradient({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}});
  }

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  [[nodiscard]] const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  [[nodiscard]] const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }
  [[nodiscard]] Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
};

}  // namespace platform

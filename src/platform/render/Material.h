#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// A shared look: named float and colour properties and keywords, readable and writable by game
// code. Every renderer that holds the same material changes with it. The renderers interpret a
// few names (below); every other name is only stored.
class Material {
 public:
  static constexpr std::string_view kAlpha = "_Alpha";                    // multiplies alpha
  static constexpr std::string_view kColor = "_Color";                    // tints
  static constexpr std::string_view kHitEffectColor = "_HitEffectColor";  // flash, by its alpha
  static constexpr std::string_view kFlickerOn = "FLICKER_ON";            // the drawing blinks
  static constexpr std::string_view kGhostOn = "GHOST_ON";                // translucent pulse
  static constexpr float kFlickerHz = 12.0f;
  static constexpr float kGhostHz = 1.2f;

  explicit Material(std::string name = "Material") : name(std::move(name)) {}
  [[nodiscard]] static std::shared_ptr<Material> Create(std::string name = "Material") {
    return std::make_shared<Material>(std::move(name));
  }

  std::string name;

  void SetFloat(std::string_view property, float value);
  // 0 when the material has no such float.
  [[nodiscard]] float GetFloat(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  // Transparent black when the material has no such colour.
  [[nodiscard]] Color GetColor(std::string_view property) const;
  [[nodiscard]] bool HasFloat(std::string_view property) const;
  [[nodiscard]] bool HasColor(std::string_view property) const;
  [[nodiscard]] bool HasProperty(std::string_view property) const {
    return HasFloat(property) || HasColor(property);
  }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;

  // The interpreted properties, folded together.
  struct Look {
    Color tint = Color::white();
    Color hit = Color::clear();
    float alpha = 1;
    bool flicker = false, ghost = false;
  };
  [[nodiscard]] const Look& look() const { return look_; }

  // What a drawing of colour base looks like under this material at the given unscaled time:
  // tinted, flashed toward the hit colour by its alpha, alpha multiplied, blinking (alpha 0 in
  // the off half of each blink) and ghost-pulsed.
  [[nodiscard]] Color Shade(Color base, float unscaledTime) const;
  // Shade for an optional material.
  [[nodiscard]] static Color Shade(const Material* material, Color base, float unscaledTime) {
    return material ? material->Shade(base, unscaledTime) : base;
  }

 private:
  template <class T>
  struct Property {
    std::string name;
    T value;
  };
  void Refresh();

  std::vector<Property<float>> floats_;
  std::vector<Property<Color>> colors_;
  std::vector<std::string> keywords_;  // those the renderers do not read
  std::uint8_t interpretedKeywords_ = 0;
  Look look_;
};

}  // namespace platform

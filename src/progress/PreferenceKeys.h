#pragma once

#include <span>
#include <string_view>

namespace quorvel {

// Every settings key the game uses, with its type and the default that PlayerSettings writes
// when the key is missing. Readers and writers name the constants, never the texts.
class PreferenceKeys {
 public:
  enum class Type { Int, Float };

  // One key: a float key uses floatDefault, an int key intDefault.
  struct Key {
    std::string_view name;
    Type type;
    bool hasDefault;
    int intDefault;
    float floatDefault;
  };

  static constexpr std::string_view kThemes = "Themes";
  static constexpr std::string_view kVfx = "Vfx";
  static constexpr std::string_view kGui = "GUI";
  static constexpr std::string_view kNebula = "Nebula";
  static constexpr std::string_view kStars = "Stars";
  static constexpr std::string_view kSwipe = "Swipe";
  static constexpr std::string_view kGamepadTurn = "GamepadTurn";
  static constexpr std::string_view kTouchTurn = "TouchTurn";
  static constexpr std::string_view kTouchType = "TouchType";
  static constexpr std::string_view kJoystickSize = "JoystickSize";
  static constexpr std::string_view kButtonSize = "ButtonSize";
  static constexpr std::string_view kRun = "Run";
  static constexpr std::string_view kRadiance = "Radiance";
  static constexpr std::string_view kBloom = "Bloom";
  static constexpr std::string_view kHue = "Hue";
  static constexpr std::string_view kSaturation = "Saturation";
  static constexpr std::string_view kFireType = "FireType";
  static constexpr std::string_view kCamera = "Camera";  // no default: its reader clamps it

  // All 18 keys in table order; the first 17 have defaults.
  [[nodiscard]] static std::span<const Key> All();
};

}  // namespace quorvel

/*
 * Holds the settings table, built at compile time, that PlayerSettings walks to write missing
 * defaults.
 */
#include "progress/PreferenceKeys.h"

#include <array>

namespace quorvel {

namespace {

using Type = PreferenceKeys::Type;
using Key = PreferenceKeys::Key;

// Sets hasDefault and leaves the int slot at 0, which LoadKeys does not read for a float key.
constexpr Key FloatKey(std::string_view name, float value) {
  return {name, Type::Float, true, 0, value};
}
constexpr Key IntKey(std::string_view name, int value) {
  return {name, Type::Int, true, value, 0.0f};
}

// The last row is spelled out because both helpers would mark it as having a default; its zeros
// are placeholders that LoadKeys never writes.
constexpr std::array kKeys = {
    FloatKey(PreferenceKeys::kThemes, 0.5f),
    FloatKey(PreferenceKeys::kVfx, 0.5f),
    FloatKey(PreferenceKeys::kGui, 0.5f),
    IntKey(PreferenceKeys::kNebula, 0),
    FloatKey(PreferenceKeys::kStars, 1.0f),
    IntKey(PreferenceKeys::kSwipe, 1),
    IntKey(PreferenceKeys::kGamepadTurn, 1),
    IntKey(PreferenceKeys::kTouchTurn, 1),
    IntKey(PreferenceKeys::kTouchType, 1),
    FloatKey(PreferenceKeys::kJoystickSize, 0.5f),
    FloatKey(PreferenceKeys::kButtonSize, 1.0f),
    IntKey(PreferenceKeys::kRun, 1),
    IntKey(PreferenceKeys::kRadiance, 0),
    FloatKey(PreferenceKeys::kBloom, 0.3f),
    IntKey(PreferenceKeys::kHue, 0),
    IntKey(PreferenceKeys::kSaturation, 0),
    IntKey(PreferenceKeys::kFireType, 1),
    Key{PreferenceKeys::kCamera, Type::Float, false, 0, 0.0f},
};

}  // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const PreferenceKeys::Key> PreferenceKeys::All() {
  return kKeys;
}

}  // namespace quorvel

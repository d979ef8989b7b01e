#pragma once

#include "platform/render/ShapeLibrary.h"

namespace quorvel::shapes {

// The pictures of the play field, registered by RegisterGameShapes.
inline constexpr const char* kShip = "ship";
inline constexpr const char* kShipFlame = "shipFlame";
inline constexpr const char* kPlayerBullet = "playerBullet";
inline constexpr const char* kStickBase = "stickBase";
inline constexpr const char* kStickKnob = "stickKnob";
inline constexpr const char* kButtonRing = "buttonRing";
// A power-up button's charge: a bright ring that its meter image cuts to the charge.
inline constexpr const char* kMeterRing = "meterRing";
// The icons of the on-screen power-up buttons.
inline constexpr const char* kHyperspaceIcon = "hyperspaceIcon";
inline constexpr const char* kMagnetIcon = "magnetIcon";
inline constexpr const char* kShieldIcon = "shieldIcon";
inline constexpr const char* kSingularityIcon = "singularityIcon";
inline constexpr const char* kSeismicIcon = "seismicIcon";
// The raised shield around the ship, one unit across.
inline constexpr const char* kShieldBubble = "shieldBubble";

// Registers the basic shapes and the game's own, once per library.
void RegisterGameShapes(platform::ShapeLibrary& library);

}  // namespace quorvel::shapes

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

// Registers the basic shapes and the game's own, once per library.
void RegisterGameShapes(platform::ShapeLibrary& library);

}  // namespace quorvel::shapes

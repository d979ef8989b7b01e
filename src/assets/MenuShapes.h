#pragma once

#include "platform/render/ShapeLibrary.h"

namespace quorvel::shapes {

// The pictures of the intros and of the field's background, registered by RegisterMenuShapes.
inline constexpr const char* kEmblem = "emblem";          // the boot logo's mark, 2 units across
inline constexpr const char* kBlueNebula = "blueNebula";  // about 34 × 20 units
inline constexpr const char* kRedNebula = "redNebula";
inline constexpr const char* kStarLayer = "starLayer";  // a field of dots, 36 × 22 units
inline constexpr const char* kHelpHands = "helpHands";  // the touch help: two thumbs and arrows

// Registers the menu pictures (and the basic ones), once per library.
void RegisterMenuShapes(platform::ShapeLibrary& library);

}  // namespace quorvel::shapes

#pragma once

#include "platform/render/Shape.h"
#include "platform/render/ShapeLibrary.h"

namespace quorvel::shapes {

// Names of the basic pictures every scene can use.
inline constexpr const char* kCircle = "circle";
inline constexpr const char* kRing = "ring";
inline constexpr const char* kSquare = "square";
inline constexpr const char* kTriangle = "triangle";
inline constexpr const char* kArrowShip = "arrowShip";
inline constexpr const char* kStar = "star";

// The neon look: bright outlines over dark, translucent fills of the same hue.
inline constexpr platform::Color kNeonFill{0.3f, 0.3f, 0.3f, 0.45f};
inline constexpr float kNeonLine = 0.08f;

// Points of a regular polygon of the given radius, first corner straight up, counter-clockwise.
std::vector<platform::Vector2> RegularPolygon(int corners, float radius, float startDeg = 90);
// A star of `points` tips between two radii, first tip straight up.
std::vector<platform::Vector2> StarPoints(int points, float outer, float inner);

// Registers the basic pictures (all about one unit across) under the names above.
void RegisterBasicShapes(platform::ShapeLibrary& library);

}  // namespace quorvel::shapes

#pragma once

#include "platform/render/ShapeLibrary.h"

namespace quorvel::shapes {

// The pictures of the rocks, registered by RegisterHazardShapes. Each is drawn at its kind's
// true size in world units (a sprite of scale 1), so its collider can match it.
inline constexpr const char* kUltraAsteroid = "ultraAsteroid";
inline constexpr const char* kHyperAsteroid = "hyperAsteroid";
inline constexpr const char* kRedAsteroid = "redAsteroid";
inline constexpr const char* kOrangeAsteroid = "orangeAsteroid";
inline constexpr const char* kYellowAsteroid = "yellowAsteroid";
inline constexpr const char* kGreenAsteroid = "greenAsteroid";
inline constexpr const char* kBlueAsteroid = "blueAsteroid";
inline constexpr const char* kRainMeteor = "rainMeteor";

// Outer radius of each picture, world units.
inline constexpr float kUltraAsteroidRadius = 1.6f;
inline constexpr float kHyperAsteroidRadius = 1.2f;
inline constexpr float kRedAsteroidRadius = 1.0f;
inline constexpr float kOrangeAsteroidRadius = 0.65f;
inline constexpr float kYellowAsteroidRadius = 0.42f;
inline constexpr float kGreenAsteroidRadius = 0.8f;
inline constexpr float kBlueAsteroidRadius = 0.4f;
inline constexpr float kRainMeteorRadius = 0.6f;

// Registers the rock pictures, once per library.
void RegisterHazardShapes(platform::ShapeLibrary& library);

}  // namespace quorvel::shapes

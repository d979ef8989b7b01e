#pragma once

#include "platform/render/ShapeLibrary.h"

namespace quorvel::shapes {

// The pictures of the UFOs, their bullets and the pick-ups, registered by RegisterUfoShapes.
// Each is drawn at its true size in world units (a sprite of scale 1), so colliders can match.
inline constexpr const char* kUfoSaucer = "ufoSaucer";
inline constexpr const char* kSeekerMine = "seekerMine";
inline constexpr const char* kPortalerRing = "portalerRing";
inline constexpr const char* kBurgerTurret = "burgerTurret";
inline constexpr const char* kBrutalerHull = "brutalerHull";
inline constexpr const char* kBonusserSaucer = "bonusserSaucer";
inline constexpr const char* kUfoBullet = "ufoBullet";
inline constexpr const char* kPortalerBullet = "portalerBullet";
inline constexpr const char* kPortalerSpark = "portalerSpark";
inline constexpr const char* kBurgerBullet = "burgerBullet";
inline constexpr const char* kPickupStar = "pickupStar";
inline constexpr const char* kBonusStar = "bonusStar";
inline constexpr const char* kDoubleShootBolts = "doubleShootBolts";
inline constexpr const char* kDoubleShootRing = "doubleShootRing";

// Outer radius of each picture, world units.
inline constexpr float kUfoSaucerRadius = 0.62f;
inline constexpr float kSeekerMineRadius = 0.48f;
inline constexpr float kPortalerRingRadius = 0.58f;
inline constexpr float kBurgerTurretRadius = 0.7f;
inline constexpr float kBrutalerHullRadius = 0.75f;
inline constexpr float kBonusserSaucerRadius = 0.58f;
inline constexpr float kUfoBulletRadius = 0.13f;
inline constexpr float kPortalerBulletRadius = 0.15f;
inline constexpr float kBurgerBulletRadius = 0.12f;
inline constexpr float kPickupStarRadius = 0.34f;
inline constexpr float kBonusStarRadius = 0.5f;
inline constexpr float kDoubleShootRadius = 0.45f;

// Registers the pictures above, once per library.
void RegisterUfoShapes(platform::ShapeLibrary& library);

}  // namespace quorvel::shapes

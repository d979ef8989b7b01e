#include "assets/UfoShapes.h"

#include <cmath>
#include <vector>

#include "assets/Shapes.h"

namespace quorvel::shapes {

using platform::Color;
using platform::Shape;
using platform::Vector2;

namespace {

// Points of an ellipse, first point on the right, counter-clockwise.
std::vector<Vector2> Ellipse(int corners, float rx, float ry, Vector2 at = {}) {
  std::vector<Vector2> pts;
  pts.reserve(static_cast<std::size_t>(corners));
  for (int i = 0; i < corners; ++i) {
    const float a = 2.0f * platform::kPi * static_cast<float>(i) / static_cast<float>(corners);
    pts.push_back({at.x + rx * std::cos(a), at.y + ry * std::sin(a)});
  }
  return pts;
}

// The upper half of an ellipse standing on its base line, left to right over the top.
std::vector<Vector2> Dome(int corners, float rx, float ry, Vector2 at) {
  std::vector<Vector2> pts;
  for (int i = 0; i <= corners; ++i) {
    const float a = platform::kPi * (1.0f - static_cast<float>(i) / static_cast<float>(corners));
    pts.push_back({at.x + rx * std::cos(a), at.y + ry * std::sin(a)});
  }
  return pts;
}

std::vector<Vector2> Moved(std::vector<Vector2> pts, Vector2 by) {
  for (Vector2& p : pts) p += by;
  return pts;
}

constexpr Color kDim{1, 1, 1, 0.55f};
constexpr Color kGlass{0.4f, 0.4f, 0.4f, 0.25f};

// The plain saucer: a wide lens with a glass dome and a row of lights.
Shape Saucer() {
  Shape s;
  s.AddPolygon(Dome(14, 0.26f, 0.26f, {0, 0.06f}), kGlass, kNeonLine * 0.8f);
  s.AddPolygon(Ellipse(20, kUfoSaucerRadius, 0.2f), kNeonFill, kNeonLine);
  for (float x : {-0.34f, 0.0f, 0.34f})
    s.AddOutline(Ellipse(6, 0.05f, 0.05f, {x, -0.06f}), true, 0.03f, kDim);
  return s;
}

// The seeker: an eight-spiked mine with one staring eye.
Shape Mine() {
  Shape s;
  s.AddPolygon(StarPoints(8, kSeekerMineRadius, 0.26f), kNeonFill, kNeonLine);
  s.AddPolygon(RegularPolygon(10, 0.13f), Color(1, 1, 1, 0.7f), kNeonLine * 0.6f);
  return s;
}

// The teleporter: a portal ring round a diamond core.
Shape Portal() {
  Shape s;
  s.AddOutline(RegularPolygon(16, kPortalerRingRadius - 0.04f), true, kNeonLine);
  s.AddOutline(RegularPolygon(16, 0.4f, 101.25f), true, kNeonLine * 0.5f, kDim);
  s.AddPolygon(RegularPolygon(4, 0.24f), kNeonFill, kNeonLine);
  return s;
}

// The burster: a squat turret (bun, band, bun) with a nozzle at each of its four sides.
Shape Turret() {
  Shape s;
  for (float deg : {0.0f, 90.0f, 180.0f, 270.0f}) {
    const float a = deg * platform::kDeg2Rad;
    const Vector2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
    const Vector2 base = dir * 0.42f, tip = dir * kBurgerTurretRadius;
    s.AddPolygon({base + side * 0.1f, tip + side * 0.07f, tip - side * 0.07f, base - side * 0.1f},
                 kNeonFill, kNeonLine * 0.6f);
  }
  s.AddPolygon(RegularPolygon(12, 0.46f, 15), kNeonFill, kNeonLine);
  s.AddOutline({{-0.4f, 0.1f}, {0.4f, 0.1f}}, false, kNeonLine * 0.6f, kDim);
  s.AddOutline({{-0.4f, -0.1f}, {0.4f, -0.1f}}, false, kNeonLine * 0.6f, kDim);
  return s;
}

// The jumper: an armoured arrowhead with two horns and a slit.
Shape Brute() {
  Shape s;
  s.AddPolygon({{0, -0.75f},
                {0.7f, -0.1f},
                {0.62f, 0.55f},
                {0.3f, 0.25f},
                {0, 0.42f},
                {-0.3f, 0.25f},
                {-0.62f, 0.55f},
                {-0.7f, -0.1f}},
               kNeonFill, kNeonLine);
  s.AddOutline({{-0.3f, -0.05f}, {0, -0.2f}, {0.3f, -0.05f}}, false, kNeonLine * 0.7f);
  return s;
}

// The bonus carrier: a slim ring-saucer under a big star, with two fins.
Shape BonusSaucer() {
  Shape s;
  s.AddPolygon(Moved(StarPoints(5, 0.3f, 0.13f), {0, 0.2f}), kNeonFill, kNeonLine * 0.8f);
  s.AddPolygon(Ellipse(20, kBonusserSaucerRadius, 0.13f, {0, -0.12f}), kNeonFill, kNeonLine);
  s.AddOutline({{-0.3f, -0.22f}, {-0.42f, -0.4f}}, false, kNeonLine * 0.7f);
  s.AddOutline({{0.3f, -0.22f}, {0.42f, -0.4f}}, false, kNeonLine * 0.7f);
  return s;
}

// A spark of the teleporter's bullet, circling it.
Shape Spark() {
  Shape s;
  s.AddFill(RegularPolygon(6, 0.05f), Color(1, 1, 1, 0.9f));
  return s;
}

// The currency: a plump five-pointed star.
Shape PickupStar() {
  Shape s;
  s.AddPolygon(StarPoints(5, kPickupStarRadius, 0.15f), Color(0.5f, 0.5f, 0.5f, 0.5f), 0.06f);
  return s;
}

// The bonus star: a six-pointed star inside a ring.
Shape BonusStar() {
  Shape s;
  s.AddOutline(RegularPolygon(24, kBonusStarRadius - 0.03f), true, 0.05f, kDim);
  s.AddPolygon(StarPoints(6, 0.36f, 0.17f), Color(0.55f, 0.55f, 0.55f, 0.5f), 0.07f);
  return s;
}

// The double-shot pick-up: two bolts side by side...
Shape Bolts() {
  Shape s;
  for (float x : {-0.13f, 0.13f})
    s.AddPolygon({{x, 0.26f}, {x + 0.07f, 0}, {x, -0.26f}, {x - 0.07f, 0}}, Color(1, 1, 1, 0.8f),
                 0.05f);
  return s;
}

// ...inside a ring of its own renderer.
Shape BoltRing() {
  Shape s;
  s.AddPolygon(RegularPolygon(8, kDoubleShootRadius - 0.04f, 112.5f), Color(0.3f, 0.3f, 0.3f, 0.3f),
               0.06f);
  return s;
}

}  // namespace

void RegisterUfoShapes(platform::ShapeLibrary& library) {
  if (library.Find(kUfoSaucer)) return;
  library.Register(kUfoSaucer, Saucer());
  library.Register(kSeekerMine, Mine());
  library.Register(kPortalerRing, Portal());
  library.Register(kBurgerTurret, Turret());
  library.Register(kBrutalerHull, Brute());
  library.Register(kBonusserSaucer, BonusSaucer());

  Shape ufoBullet;
  ufoBullet.AddPolygon(RegularPolygon(4, kUfoBulletRadius), Color(1, 1, 1, 0.9f), 0.04f);
  library.Register(kUfoBullet, std::move(ufoBullet));
  Shape portalerBullet;
  portalerBullet.AddOutline(RegularPolygon(10, kPortalerBulletRadius - 0.02f), true, 0.05f);
  portalerBullet.AddFill(RegularPolygon(6, 0.06f), Color(1, 1, 1, 0.9f));
  library.Register(kPortalerBullet, std::move(portalerBullet));
  library.Register(kPortalerSpark, Spark());
  Shape burgerBullet;
  burgerBullet.AddPolygon(RegularPolygon(6, kBurgerBulletRadius), Color(1, 1, 1, 0.85f), 0.04f);
  library.Register(kBurgerBullet, std::move(burgerBullet));

  library.Register(kPickupStar, PickupStar());
  library.Register(kBonusStar, BonusStar());
  library.Register(kDoubleShootBolts, Bolts());
  library.Register(kDoubleShootRing, BoltRing());
}

}  // namespace quorvel::shapes

#include "assets/ShopShapes.h"

#include <cmath>

#include "assets/Shapes.h"

namespace quorvel::shapes {

using platform::Color;
using platform::Shape;
using platform::Vector2;

namespace {

constexpr float kPi = 3.14159265f;

std::vector<Vector2> Mirrored(const std::vector<Vector2>& rightSide) {
  // The right half from nose to tail; the left half mirrors it back up.
  std::vector<Vector2> all = rightSide;
  for (auto it = rightSide.rbegin(); it != rightSide.rend(); ++it)
    if (it->x != 0) all.push_back({-it->x, it->y});
  return all;
}

std::vector<Vector2> Arc(Vector2 c, float r, float fromDeg, float toDeg, int steps) {
  std::vector<Vector2> pts;
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps) * kPi / 180;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

void Skins(platform::ShapeLibrary& library) {
  // A broad insect fighter: a short nose, two claws swept forward and a split tail.
  Shape galaga;
  galaga.AddPolygon(Mirrored({{0, 0.5f},
                              {0.12f, 0.22f},
                              {0.3f, 0.34f},
                              {0.5f, 0.56f},
                              {0.54f, 0.1f},
                              {0.3f, -0.2f},
                              {0.22f, -0.5f},
                              {0.06f, -0.3f},
                              {0, -0.36f}}),
                    kNeonFill, kNeonLine);
  galaga.AddOutline({{-0.1f, 0.05f}, {0, 0.24f}, {0.1f, 0.05f}}, false, 0.05f);
  library.Register(kShipGalaga, std::move(galaga));

  // A tall rocket: a pointed cabin on a slim body with three fins.
  Shape rocket;
  rocket.AddPolygon(Mirrored({{0, 0.64f},
                              {0.1f, 0.46f},
                              {0.14f, 0.2f},
                              {0.14f, -0.22f},
                              {0.34f, -0.46f},
                              {0.3f, -0.56f},
                              {0.12f, -0.44f},
                              {0.08f, -0.56f},
                              {0, -0.5f}}),
                    kNeonFill, kNeonLine);
  rocket.AddOutline(RegularPolygon(16, 0.07f, 90), true, 0.04f);
  library.Register(kShipRocket, std::move(rocket));

  // Two tall hexagonal wings either side of a round cockpit.
  Shape tie;
  for (float side : {-1.0f, 1.0f}) {
    tie.AddPolygon({{side * 0.38f, 0.56f},
                    {side * 0.5f, 0.28f},
                    {side * 0.5f, -0.28f},
                    {side * 0.38f, -0.56f},
                    {side * 0.32f, -0.28f},
                    {side * 0.32f, 0.28f}},
                   kNeonFill, kNeonLine);
    tie.AddOutline({{side * 0.32f, 0}, {side * 0.16f, 0}}, false, 0.07f);
  }
  tie.AddPolygon(RegularPolygon(20, 0.18f), kNeonFill, kNeonLine);
  tie.AddOutline(RegularPolygon(12, 0.08f), true, 0.04f);
  library.Register(kShipTie, std::move(tie));
}

void Icons(platform::ShapeLibrary& library) {
  Shape swatch;
  swatch.AddPolygon(RegularPolygon(6, 0.46f), Color(1, 1, 1, 0.75f), 0.06f);
  library.Register(kSwatch, std::move(swatch));

  Shape bloom;  // a glowing sun
  bloom.AddPolygon(RegularPolygon(24, 0.22f), Color(1, 1, 1, 0.8f), 0.05f);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    bloom.AddOutline(
        {{0.3f * std::cos(a), 0.3f * std::sin(a)}, {0.46f * std::cos(a), 0.46f * std::sin(a)}},
        false, 0.06f);
  }
  library.Register(kBloomIcon, std::move(bloom));

  Shape saturation;  // a disc half filled, half grey
  saturation.AddOutline(RegularPolygon(32, 0.44f), true, 0.06f);
  std::vector<Vector2> half = Arc({0, 0}, 0.44f, -90, 90, 16);
  saturation.AddFill(half, Color(1, 1, 1, 0.85f));
  library.Register(kSaturationIcon, std::move(saturation));

  Shape hue;  // a wheel of six coloured wedges
  const Color wedges[] = {Color::Hex(0xff4f4f), Color::Hex(0xffd84f), Color::Hex(0x5cff6a),
                          Color::Hex(0x4ff2ff), Color::Hex(0x5c6aff), Color::Hex(0xff5cf0)};
  for (int i = 0; i < 6; ++i) {
    std::vector<Vector2> w = Arc({0, 0}, 0.44f, 60.0f * i, 60.0f * (i + 1), 6);
    w.insert(w.begin(), Vector2{0, 0});
    hue.AddFill(w, wedges[i]);
  }
  hue.AddOutline(RegularPolygon(32, 0.44f), true, 0.05f);
  library.Register(kHueIcon, std::move(hue));

  Shape lightSpeed;  // streaks behind a small dart
  for (int i = 0; i < 3; ++i) {
    const float y = -0.24f + 0.24f * static_cast<float>(i);
    lightSpeed.AddOutline({{-0.46f, y}, {-0.02f, y}}, false, 0.05f);
  }
  lightSpeed.AddPolygon({{0.46f, 0}, {0.06f, 0.2f}, {0.14f, 0}, {0.06f, -0.2f}}, kNeonFill,
                        kNeonLine);
  library.Register(kLightSpeedIcon, std::move(lightSpeed));

}

void FieldPictures(platform::ShapeLibrary& library) {
  Shape charge;  // an octagonal mine with a bright eye
  charge.AddPolygon(RegularPolygon(8, 0.5f, 22.5f), kNeonFill, kNeonLine);
  charge.AddPolygon(RegularPolygon(16, 0.18f), Color(1, 1, 1, 0.9f), 0.04f);
  library.Register(kSeismicCharge, std::move(charge));

  // The blast front: a thin bright ring ten units across, drawn under a charge that stands at a
  // tenth of its size while the ring grows (so its world size is the ring's range).
  Shape ring;
  ring.AddOutline(RegularPolygon(64, 5), true, 0.2f);
  ring.AddOutline(RegularPolygon(64, 4.7f), true, 0.08f, Color(1, 1, 1, 0.5f));
  library.Register(kSeismicRing, std::move(ring));

  Shape core;  // the hole itself: black, with a bright rim
  core.AddPolygon(RegularPolygon(40, 0.5f), Color(0, 0, 0, 1), 0.06f);
  library.Register(kSingularityCore, std::move(core));

  Shape spark;  // the ignite in flight
  spark.AddPolygon(StarPoints(4, 0.5f, 0.16f), Color(1, 1, 1, 0.8f), 0.05f);
  library.Register(kSingularitySpark, std::move(spark));
}

}  // namespace

void RegisterShopShapes(platform::ShapeLibrary& library) {
  if (library.Find(kShipGalaga)) return;
  Skins(library);
  Icons(library);
  FieldPictures(library);
}

}  // namespace quorvel::shapes

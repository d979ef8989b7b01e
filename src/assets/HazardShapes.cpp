#include "assets/HazardShapes.h"

#include <cmath>
#include <vector>

#include "assets/Shapes.h"

namespace quorvel::shapes {

using platform::Color;
using platform::Shape;
using platform::Vector2;

namespace {

// A lumpy rock outline: corners around a circle, each pulled in by up to `jag` of the radius.
// The lumps come from a fixed hash of the seed, so every rock of a kind looks the same.
std::vector<Vector2> RockPoints(int corners, float radius, float jag, int seed) {
  std::vector<Vector2> pts;
  pts.reserve(static_cast<std::size_t>(corners));
  for (int i = 0; i < corners; ++i) {
    const float h = std::fabs(std::sin(static_cast<float>(i * 12 + seed) * 78.233f) * 43758.5f);
    const float lump = h - std::floor(h);  // 0..1
    const float r = radius * (1.0f - jag * lump);
    const float a =
        (90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * platform::kDeg2Rad;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return pts;
}

// A small closed ring at a point: a crater.
std::vector<Vector2> Crater(Vector2 at, float radius) {
  std::vector<Vector2> pts = RegularPolygon(9, radius);
  for (Vector2& p : pts) p += at;
  return pts;
}

// The usual rock: a lumpy neon outline over a dim fill, with a few craters.
Shape Rock(int corners, float radius, float jag, int seed, std::initializer_list<Vector2> craters,
           float craterSize) {
  Shape s;
  s.AddPolygon(RockPoints(corners, radius, jag, seed), kNeonFill, kNeonLine);
  for (Vector2 c : craters)
    s.AddOutline(Crater(c * radius, craterSize * radius), true, kNeonLine * 0.5f,
                 Color(1, 1, 1, 0.55f));
  return s;
}

}  // namespace

void RegisterHazardShapes(platform::ShapeLibrary& library) {
  if (library.Find(kRedAsteroid)) return;

  library.Register(kRedAsteroid, Rock(11, kRedAsteroidRadius, 0.28f, 3,
                                      {{-0.3f, 0.2f}, {0.3f, -0.25f}, {0.1f, 0.42f}}, 0.16f));
  library.Register(kOrangeAsteroid, Rock(9, kOrangeAsteroidRadius, 0.3f, 17,
                                         {{0.15f, 0.2f}, {-0.25f, -0.2f}}, 0.2f));
  library.Register(kYellowAsteroid, Rock(7, kYellowAsteroidRadius, 0.32f, 29, {{0, 0}}, 0.25f));

  // The ultra: a huge, pocked boulder with a double rim.
  Shape ultra = Rock(14, kUltraAsteroidRadius, 0.18f, 41,
                     {{-0.35f, 0.3f}, {0.4f, 0.1f}, {-0.1f, -0.4f}, {0.2f, 0.5f}}, 0.14f);
  ultra.AddOutline(RockPoints(14, kUltraAsteroidRadius * 0.82f, 0.18f, 41), true, kNeonLine * 0.5f,
                   Color(1, 1, 1, 0.4f));
  library.Register(kUltraAsteroid, std::move(ultra));

  // The hyper: a spiky crystal cluster with veins to its core.
  Shape hyper;
  const std::vector<Vector2> spikes =
      StarPoints(8, kHyperAsteroidRadius, kHyperAsteroidRadius * 0.62f);
  hyper.AddPolygon(spikes, kNeonFill, kNeonLine);
  for (std::size_t i = 0; i < spikes.size(); i += 2)
    hyper.AddOutline({{0, 0}, spikes[i] * 0.7f}, false, kNeonLine * 0.45f, Color(1, 1, 1, 0.6f));
  library.Register(kHyperAsteroid, std::move(hyper));

  // The green: a swollen lump with glowing veins.
  Shape green = Rock(10, kGreenAsteroidRadius, 0.22f, 53, {}, 0);
  green.AddOutline({{-0.5f, -0.1f}, {-0.15f, 0.05f}, {0.05f, -0.25f}, {0.45f, -0.1f}}, false,
                   kNeonLine * 0.5f, Color(1, 1, 1, 0.7f));
  green.AddOutline({{-0.15f, 0.05f}, {0.0f, 0.4f}}, false, kNeonLine * 0.5f, Color(1, 1, 1, 0.7f));
  library.Register(kGreenAsteroid, std::move(green));

  // The blue: a sharp shard.
  Shape blue;
  blue.AddPolygon({{0, kBlueAsteroidRadius},
                   {0.22f, 0.05f},
                   {0.16f, -0.3f},
                   {-0.05f, -kBlueAsteroidRadius},
                   {-0.24f, -0.05f}},
                  kNeonFill, kNeonLine);
  blue.AddOutline({{0, kBlueAsteroidRadius}, {-0.05f, -kBlueAsteroidRadius}}, false,
                  kNeonLine * 0.4f, Color(1, 1, 1, 0.6f));
  library.Register(kBlueAsteroid, std::move(blue));

  // The rain's meteor: a round, hot core in a cracked shell.
  Shape meteor = Rock(12, kRainMeteorRadius, 0.12f, 67, {}, 0);
  meteor.AddPolygon(RegularPolygon(10, kRainMeteorRadius * 0.45f), Color(1, 1, 1, 0.35f),
                    kNeonLine * 0.6f);
  library.Register(kRainMeteor, std::move(meteor));
}

}  // namespace quorvel::shapes

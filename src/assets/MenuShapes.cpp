#include "assets/MenuShapes.h"

#include <cmath>
#include <cstdint>

#include "assets/Shapes.h"

namespace quorvel::shapes {

using platform::Color;
using platform::Shape;
using platform::Vector2;

namespace {

// A fixed little generator, so the pictures come out the same on every start without touching
// the game's random numbers.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  float Next() {  // 0..1
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// A soft, lumpy cloud: a closed blob whose radius wobbles with a few waves.
std::vector<Vector2> Blob(Vector2 centre, Vector2 radii, float phase, int corners = 28) {
  std::vector<Vector2> points;
  points.reserve(static_cast<std::size_t>(corners));
  for (int i = 0; i < corners; ++i) {
    const float a = 2 * platform::kPi * static_cast<float>(i) / static_cast<float>(corners);
    const float wobble = 1 + 0.16f * std::sin(3 * a + phase) + 0.09f * std::sin(5 * a + 2 * phase);
    points.push_back(
        {centre.x + radii.x * wobble * std::cos(a), centre.y + radii.y * wobble * std::sin(a)});
  }
  return points;
}

// A nebula: three nested translucent clouds, brighter toward their cores, no outlines (only
// fills, so the bloom leaves it alone and it stays cheap).
Shape Nebula(Color outer, Color middle, Color core, float phase) {
  Shape s;
  s.AddFill(Blob({-2, 0.5f}, {17, 9.5f}, phase), outer);
  s.AddFill(Blob({-4, 1.5f}, {10, 5.5f}, phase + 1.3f), middle);
  s.AddFill(Blob({5, -2.5f}, {7, 3.8f}, phase + 2.1f), middle);
  s.AddFill(Blob({-5, 2}, {4.5f, 2.4f}, phase + 0.7f, 20), core);
  return s;
}

std::vector<Vector2> Moved(std::vector<Vector2> points, Vector2 by) {
  for (Vector2& p : points) p = p + by;
  return points;
}

}  // namespace

void RegisterMenuShapes(platform::ShapeLibrary& library) {
  if (library.Find(kEmblem)) return;
  RegisterBasicShapes(library);

  // The boot emblem: a ring around a four-pointed star, crossed by an orbit.
  Shape emblem;
  emblem.AddOutline(RegularPolygon(48, 0.92f), true, 0.07f);
  emblem.AddPolygon(StarPoints(4, 0.7f, 0.2f), Color(1, 1, 1, 0.35f), 0.06f);
  std::vector<Vector2> orbit;
  for (int i = 0; i <= 40; ++i) {
    const float a = platform::kPi * (0.1f + 0.8f * static_cast<float>(i) / 40.0f);
    orbit.push_back({1.0f * std::cos(a) * 1.05f, 0.32f * std::sin(a) - 0.08f});
  }
  emblem.AddOutline(orbit, false, 0.05f);
  library.Register(kEmblem, std::move(emblem));

  library.Register(kBlueNebula,
                   Nebula(Color(0.10f, 0.25f, 0.70f, 0.16f), Color(0.15f, 0.45f, 0.95f, 0.14f),
                          Color(0.55f, 0.85f, 1.00f, 0.12f), 0.4f));
  library.Register(kRedNebula,
                   Nebula(Color(0.55f, 0.06f, 0.25f, 0.16f), Color(0.90f, 0.20f, 0.35f, 0.14f),
                          Color(1.00f, 0.65f, 0.45f, 0.12f), 2.2f));

  // The star layer: small diamonds of three sizes scattered over the field.
  Shape stars;
  Scatter dice(0x5eed);
  for (int i = 0; i < 160; ++i) {
    const Vector2 c{dice.Range(-18, 18), dice.Range(-11, 11)};
    const float r = i % 11 == 0 ? 0.07f : (i % 3 == 0 ? 0.045f : 0.03f);
    const float shade = dice.Range(0.55f, 1.0f);
    stars.AddFill({{c.x, c.y + r}, {c.x + r, c.y}, {c.x, c.y - r}, {c.x - r, c.y}},
                  Color(shade, shade, 1, 1));
  }
  library.Register(kStarLayer, std::move(stars));

  // The touch help: a stick ring on the left, three button rings on the right, arrows between.
  Shape help;
  const Vector2 stick{-2.4f, -0.1f};
  help.AddOutline(Moved(RegularPolygon(36, 0.55f), stick), true, 0.04f);
  help.AddPolygon(Moved(RegularPolygon(24, 0.22f), stick), Color(1, 1, 1, 0.3f), 0.04f);
  for (Vector2 at : {Vector2{2.6f, -0.3f}, Vector2{1.9f, 0.3f}, Vector2{2.9f, 0.5f}})
    help.AddPolygon(Moved(RegularPolygon(24, 0.2f), at), Color(1, 1, 1, 0.2f), 0.04f);
  for (float side : {-1.0f, 1.0f}) {  // arrows pointing out toward the two thumbs
    const float x = side * 0.9f;
    help.AddOutline({{x - side * 0.5f, 0}, {x, 0}}, false, 0.04f);
    help.AddOutline({{x - side * 0.15f, 0.15f}, {x, 0}, {x - side * 0.15f, -0.15f}}, false, 0.04f);
  }
  library.Register(kHelpHands, std::move(help));
}

}  // namespace quorvel::shapes

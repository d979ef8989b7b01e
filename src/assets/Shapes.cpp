/*
 * Builds corner lists for regular polygons and stars by stepping an angle around the origin, then
 * combines them with hand-placed points into the basic pictures. The two point builders keep no
 * state, so other picture code can call them freely. Registration hands each finished shape to the
 * caller's library under its name constant.
 */
#include "assets/Shapes.h"

#include <cmath>

namespace quorvel::shapes {

using platform::Color;
using platform::Shape;
using platform::Vector2;

std::vector<Vector2> RegularPolygon(int corners, float radius, float startDeg) {
  std::vector<Vector2> pts;
  pts.reserve(corners);
  for (int i = 0; i < corners; ++i) {
    // With 3 corners from 90 degrees the angles are 90, 210 and 330, so a triangle of radius 0.5
    // reaches up to 0.5 but down only to -0.25.
    const float a = (startDeg + 360.0f * static_cast<float>(i) / corners) * platform::kDeg2Rad;
    pts.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return pts;
}

std::vector<Vector2> StarPoints(int points, float outer, float inner) {
  std::vector<Vector2> pts;
  pts.reserve(points * 2);
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    // Tips and valleys alternate at half the tip spacing: five tips give 36-degree steps, with
    // tips at 90, 162 and so on, and valleys at 126, 198 and so on.
    const float a = (90.0f + 180.0f * static_cast<float>(i) / points) * platform::kDeg2Rad;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return pts;
}

void RegisterBasicShapes(platform::ShapeLibrary& library) {
  library.Register(kCircle, Shape().AddPolygon(RegularPolygon(32, 0.5f), kNeonFill, kNeonLine));

  Shape ring;
  ring.AddOutline(RegularPolygon(32, 0.46f), true, kNeonLine);
  ring.AddOutline(RegularPolygon(32, 0.3f), true, kNeonLine * 0.5f, Color(1, 1, 1, 0.6f));
  library.Register(kRing, std::move(ring));

  library.Register(kSquare,
                   Shape().AddPolygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}},
                                      kNeonFill, kNeonLine));
  library.Register(kTriangle, Shape().AddPolygon(RegularPolygon(3, 0.5f), kNeonFill, kNeonLine));

  // Nose up, a notch at the tail: concave on purpose.
  Shape ship;
  // These corners run clockwise, unlike the square's and the generated polygons'.
  ship.AddPolygon({{0, 0.5f}, {0.36f, -0.42f}, {0, -0.22f}, {-0.36f, -0.42f}}, kNeonFill,
                  kNeonLine);
  // The stroke ends at -0.1, above the tail notch at -0.22, so it stays inside the hull.
  ship.AddOutline({{0, 0.18f}, {0, -0.1f}}, false, kNeonLine * 0.6f, Color(1, 1, 1, 0.8f));
  library.Register(kArrowShip, std::move(ship));

  library.Register(kStar, Shape().AddPolygon(StarPoints(5, 0.5f, 0.2f), kNeonFill, kNeonLine));
}

}  // namespace quorvel::shapes

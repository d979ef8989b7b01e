#include "assets/GameShapes.h"

#include <cmath>
#include <vector>

#include "assets/Shapes.h"

namespace quorvel::shapes {

using platform::Color;
using platform::Shape;
using platform::Vector2;

namespace {

// Points of a circular arc from `fromDeg` to `toDeg` (counter-clockwise), `steps` segments.
std::vector<Vector2> Arc(Vector2 centre, float radius, float fromDeg, float toDeg, int steps) {
  std::vector<Vector2> pts;
  for (int i = 0; i <= steps; ++i) {
    const float a =
        (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) *
        platform::kDeg2Rad;
    pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return pts;
}

// Icons about one unit across, drawn in the button's colour: thick outlines that stay readable
// at a few dozen pixels.
void RegisterPowerUpIcons(platform::ShapeLibrary& library) {
  constexpr float kStroke = 0.09f;
  const Color dim(1, 1, 1, 0.35f);

  // Hyperspace: a four-pointed flash with streaks behind it.
  Shape hyper;
  hyper.AddPolygon(StarPoints(4, 0.36f, 0.09f), dim, kStroke * 0.6f);
  for (float y : {-0.2f, 0.0f, 0.2f})
    hyper.AddOutline({{-0.5f, y - 0.12f}, {-0.2f, y * 0.4f}}, false, kStroke * 0.5f);
  library.Register(kHyperspaceIcon, std::move(hyper));

  // Magnet: a horseshoe opening up, with bright pole tips.
  Shape magnet;
  std::vector<Vector2> horseshoe = {{-0.3f, 0.42f}};
  for (Vector2 p : Arc({0, -0.02f}, 0.3f, 180, 360, 16)) horseshoe.push_back(p);
  horseshoe.push_back({0.3f, 0.42f});
  magnet.AddOutline(horseshoe, false, kStroke * 1.6f);
  for (float x : {-0.3f, 0.3f})
    magnet.AddFill({{x - 0.09f, 0.3f}, {x + 0.09f, 0.3f}, {x + 0.09f, 0.46f}, {x - 0.09f, 0.46f}});
  library.Register(kMagnetIcon, std::move(magnet));

  // Shield: a heater shield with a bright rim.
  Shape shield;
  shield.AddPolygon(
      {{0, 0.46f}, {0.36f, 0.34f}, {0.33f, -0.06f}, {0, -0.46f}, {-0.33f, -0.06f}, {-0.36f, 0.34f}},
      dim, kStroke);
  library.Register(kShieldIcon, std::move(shield));

  // Singularity: a spiral falling into a dark core.
  Shape singularity;
  std::vector<Vector2> spiral;
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40.0f;
    const float a = (90 + 600 * t) * platform::kDeg2Rad;
    const float r = 0.46f - 0.32f * t;
    spiral.push_back({r * std::cos(a), r * std::sin(a)});
  }
  singularity.AddOutline(spiral, false, kStroke * 0.8f);
  singularity.AddPolygon(RegularPolygon(16, 0.11f), Color(0, 0, 0, 0.9f), kStroke * 0.6f);
  library.Register(kSingularityIcon, std::move(singularity));

  // Seismic charge: a core with shock waves to either side.
  Shape seismic;
  seismic.AddPolygon(RegularPolygon(16, 0.13f), Color::white(), kStroke * 0.5f);
  for (float r : {0.28f, 0.44f}) {
    seismic.AddOutline(Arc({0, 0}, r, -40, 40, 8), false, kStroke * 0.8f);
    seismic.AddOutline(Arc({0, 0}, r, 140, 220, 8), false, kStroke * 0.8f);
  }
  library.Register(kSeismicIcon, std::move(seismic));
}

}  // namespace

void RegisterGameShapes(platform::ShapeLibrary& library) {
  if (library.Find(kShip)) return;
  RegisterBasicShapes(library);

  // A swept-wing dart about 1.1 units long, nose up, with a cockpit notch.
  const std::vector<Vector2> hull = {{0, 0.62f},       {0.16f, 0.18f}, {0.46f, -0.42f},
                                     {0.18f, -0.3f},   {0, -0.38f},    {-0.18f, -0.3f},
                                     {-0.46f, -0.42f}, {-0.16f, 0.18f}};
  Shape ship;
  ship.AddPolygon(hull, kNeonFill, kNeonLine);
  ship.AddOutline({{-0.07f, 0.2f}, {0, 0.36f}, {0.07f, 0.2f}}, false, 0.05f);
  library.Register(kShip, std::move(ship));

  // The engine flame behind the hull: drawn under it, faded by its material.
  Shape flame;
  flame.AddFill({{-0.14f, -0.34f}, {0.14f, -0.34f}, {0, -0.78f}}, Color(1, 1, 1, 0.55f));
  flame.AddOutline({{-0.14f, -0.34f}, {0, -0.78f}, {0.14f, -0.34f}}, false, 0.06f);
  library.Register(kShipFlame, std::move(flame));

  // A short bright bolt.
  Shape bolt;
  bolt.AddPolygon({{0, 0.2f}, {0.06f, 0}, {0, -0.2f}, {-0.06f, 0}}, Color(1, 1, 1, 0.9f), 0.05f);
  library.Register(kPlayerBullet, std::move(bolt));

  // On-screen controls (interface units: about one unit across).
  Shape base;
  base.AddPolygon(RegularPolygon(48, 0.5f), Color(1, 1, 1, 0.12f), 0.025f);
  library.Register(kStickBase, std::move(base));
  Shape knob;
  knob.AddPolygon(RegularPolygon(32, 0.5f), Color(1, 1, 1, 0.35f), 0.06f);
  library.Register(kStickKnob, std::move(knob));
  Shape ring;
  ring.AddPolygon(RegularPolygon(40, 0.5f), Color(1, 1, 1, 0.18f), 0.05f);
  library.Register(kButtonRing, std::move(ring));
  Shape meter;
  meter.AddOutline(RegularPolygon(48, 0.47f), true, 0.06f);
  library.Register(kMeterRing, std::move(meter));
  RegisterPowerUpIcons(library);

  Shape bubble;
  bubble.AddPolygon(RegularPolygon(48, 0.5f), Color(1, 1, 1, 0.1f), 0.045f);
  bubble.AddOutline(RegularPolygon(40, 0.42f), true, 0.02f, Color(1, 1, 1, 0.45f));
  // A glint on the upper left, as light on glass.
  bubble.AddOutline(Arc({0, 0}, 0.34f, 110, 160, 8), false, 0.03f, Color(1, 1, 1, 0.8f));
  library.Register(kShieldBubble, std::move(bubble));
}

}  // namespace quorvel::shapes

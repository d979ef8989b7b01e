#include "assets/GameShapes.h"

#include "assets/Shapes.h"

namespace quorvel::shapes {

using platform::Color;
using platform::Shape;
using platform::Vector2;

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
}

}  // namespace quorvel::shapes

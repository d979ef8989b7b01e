/*
 * Keeps twelve neon polygons drifting across the view: Awake fills shapes_, Update moves them and
 * wraps them at the edges, and Draw turns them into triangles without changing them. Positions are
 * in world units with y up; only Draw converts them to pixels.
 */
#include "scenes/Placeholder.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/RenderBackend.h"

namespace quorvel {

using namespace platform;

namespace {
constexpr float kHalfHeight = 8.5f;  // world units from the centre to the top edge
}

void Placeholder::Awake() {
  const Color palette[] = {Color::Hex(0x00e5ff), Color::Hex(0xff2bd6), Color::Hex(0xfff200),
                           Color::Hex(0x39ff14), Color::Hex(0xff6a00)};
  for (int i = 0; i < 12; ++i) {
    Shape s;
    s.position = {Random::Range(-14.0f, 14.0f), Random::Range(-8.0f, 8.0f)};
    s.velocity = Random::insideUnitCircle() * 2.5f;
    s.spin = Random::Range(-120.0f, 120.0f);
    s.radius = Random::Range(0.5f, 1.6f);
    s.sides = Random::Range(3, 8);
    s.color = palette[i % 5];
    shapes_.push_back(s);
  }
}

void Placeholder::Update() {
  const float dt = Time::deltaTime();
  for (Shape& s : shapes_) {
    s.position += s.velocity * dt;
    s.angle += s.spin * dt;
    // A shape that leaves one side returns on the other: x = 16.1 becomes -15.9. One span per
    // frame is enough at ordinary frame times, since no shape drifts faster than 2.5 units a
    // second.
    if (s.position.x > 16) s.position.x -= 32;
    if (s.position.x < -16) s.position.x += 32;
    if (s.position.y > 9.5f) s.position.y -= 19;
    if (s.position.y < -9.5f) s.position.y += 19;
  }
}

void Placeholder::Draw(RenderBackend& backend) const {
  const float w = static_cast<float>(backend.width()), h = static_cast<float>(backend.height());
  // A height of 1080 pixels gives 1080 / 17, about 63.5 pixels per unit. Width uses the same
  // scale, so a wider window shows more field instead of stretching the shapes.
  const float ppu = h / (2 * kHalfHeight);
  std::vector<RenderVertex> v;
  for (const Shape& s : shapes_) {
    Rgba8 fill = ToRgba8(s.color * Color(0.25f, 0.25f, 0.25f, 0.5f));
    Rgba8 line = ToRgba8(s.color);
    auto corner = [&](int k, float r) {
      // At k equal to sides the angle has made a full turn, so corner(k + 1) on the last side
      // lands on corner 0 and closes the polygon.
      float a = (s.angle + 360.0f * k / s.sides) * kDeg2Rad;
      return Vector2{w / 2 + (s.position.x + std::cos(a) * r) * ppu,
                     h / 2 - (s.position.y + std::sin(a) * r) * ppu};
    };
    auto put = [&](Vector2 p, Rgba8 c) { v.push_back({p.x, p.y, c.r, c.g, c.b, c.a, 0, 0}); };
    for (int k = 0; k < s.sides; ++k) {  // fill as a fan, outline as a band of quads
      Vector2 c{w / 2 + s.position.x * ppu, h / 2 - s.position.y * ppu};
      put(c, fill), put(corner(k, s.radius), fill), put(corner(k + 1, s.radius), fill);
      Vector2 a0 = corner(k, s.radius), a1 = corner(k + 1, s.radius);
      Vector2 b0 = corner(k, s.radius * 0.88f), b1 = corner(k + 1, s.radius * 0.88f);
      put(a0, line), put(a1, line), put(b1, line);
      put(a0, line), put(b1, line), put(b0, line);
    }
  }
  backend.DrawGeometry(RenderLayer::Main, v);
  backend.DrawGeometry(RenderLayer::Glow, v);
}

}  // namespace quorvel

#pragma once

#include <cmath>

#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"

namespace platform {

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). The interface composes one per
// rectangle, from its own space up to the screen.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  [[nodiscard]] Vector2 Apply(Vector2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  // this ∘ o: apply o first.
  [[nodiscard]] Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  [[nodiscard]] float determinant() const { return a * d - b * c; }
  // The inverse map; a degenerate map (zero scale) inverts to one that sends everything far
  // away, so nothing hits a collapsed rectangle.
  [[nodiscard]] Affine2 Inverse() const {
    const float det = determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
    const float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }

  static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Counter-clockwise in a y-up space.
  static Affine2 Rotate(float degrees) {
    const float r = degrees * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Translate · Rotate · Scale in one go.
  static Affine2 TRS(Vector2 t, float degrees, float sx, float sy) {
    if (degrees == 0) return {sx, 0, 0, sy, t.x, t.y};
    const float r = degrees * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, t.x, t.y};
  }
};

// std::fmax and std::fmin to the bit (signed zeros give the second operand, a NaN gives the
// other operand), inline: the library calls cost more than the interface's box sums they serve.
inline float MaxOf(float a, float b) {
  if (a != a || b != b) return b != b ? a : b;
  return a > b ? a : b;
}
inline float MinOf(float a, float b) {
  if (a != a || b != b) return b != b ? a : b;
  return a < b ? a : b;
}

// The axis-aligned bounds of a rectangle under a map.
inline RectF TransformedBounds(const Affine2& m, const RectF& r) {
  const Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
                        m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vector2& q : p) {
    x0 = MinOf(x0, q.x), x1 = MaxOf(x1, q.x);
    y0 = MinOf(y0, q.y), y1 = MaxOf(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

inline bool Contains(const RectF& r, Vector2 p) {
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

inline RectF Intersect(const RectF& a, const RectF& b) {
  const float x0 = MaxOf(a.x, b.x), y0 = MaxOf(a.y, b.y);
  const float x1 = MinOf(a.x + a.w, b.x + b.w), y1 = MinOf(a.y + a.h, b.y + b.h);
  return {x0, y0, MaxOf(0.0f, x1 - x0), MaxOf(0.0f, y1 - y0)};
}

}  // namespace platform

#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Turns vector outlines into triangles: polygons by fan (convex) or ear clipping (simple
// concave), polylines into strokes with miter joins that fall back to bevels past the miter
// limit, and round caps on open ends. Output is appended; indices count from the first point
// this call appends.
class Tessellator {
 public:
  static constexpr float kDefaultMiterLimit = 4.0f;
  static constexpr int kCapSegments = 4;  // per half circle

  // Twice the signed area: positive when counter-clockwise.
  [[nodiscard]] static float SignedArea2(std::span<const Vector2> polygon);
  [[nodiscard]] static bool IsConvex(std::span<const Vector2> polygon);

  // Triangles covering a simple polygon in either winding. Repeated points are skipped;
  // a polygon of fewer than three distinct points yields nothing. Indices refer to polygon.
  static void Triangulate(std::span<const Vector2> polygon, std::vector<int>& indices);

  // A stroke of the given width along points; closed joins the last point back to the first.
  static void Stroke(std::span<const Vector2> points, bool closed, float width,
                     std::vector<Vector2>& vertices, std::vector<int>& indices,
                     float miterLimit = kDefaultMiterLimit);
};

}  // namespace platform

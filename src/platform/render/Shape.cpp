/*
 * Collects a picture's polygons and strokes and turns them into triangles on demand. The Add
 * functions only append to the source lists and mark the cached mesh stale; mesh() then rebuilds
 * it whole when next asked, while extents() measures the source points and leaves the mesh alone.
 * Since mesh() fills mutable members from a const method, the first call after a change must not
 * overlap another on the same shape.
 */
#include "platform/render/Shape.h"

#include <algorithm>
#include <cmath>

#include "platform/render/internal/Tessellator.h"

namespace platform {

Shape& Shape::AddFill(std::vector<Vector2> points, Color color) {
  fills_.push_back({std::move(points), color});
  meshBuilt_ = false;
  return *this;
}

Shape& Shape::AddOutline(std::vector<Vector2> points, bool closed, float width, Color color) {
  outlines_.push_back({std::move(points), closed, width, color});
  meshBuilt_ = false;
  return *this;
}

Shape& Shape::AddPolygon(const std::vector<Vector2>& points, Color fill, float outlineWidth,
                         Color outline) {
  AddFill(points, fill);
  return AddOutline(points, true, outlineWidth, outline);
}

const ShapeMesh& Shape::mesh() const {
  if (meshBuilt_) return mesh_;
  mesh_ = {};
  for (const ShapeFill& f : fills_) {
    const int first = static_cast<int>(mesh_.fillVertices.size());
    std::vector<int> local;
    Tessellator::Triangulate(f.points, local);
    // A polygon that yields no triangles adds neither vertices nor a part.
    if (local.empty()) continue;
    mesh_.fillVertices.insert(mesh_.fillVertices.end(), f.points.begin(), f.points.end());
    // Local indices count from the polygon's own first point: after a four-point fill, index 2 of
    // the next one becomes 6.
    for (int i : local) mesh_.fillIndices.push_back(first + i);
    mesh_.fillParts.push_back({first, static_cast<int>(f.points.size()), f.color});
  }
  for (const ShapeOutline& o : outlines_) {
    const int first = static_cast<int>(mesh_.outlineVertices.size());
    std::vector<int> local;
    Tessellator::Stroke(o.points, o.closed, o.width, mesh_.outlineVertices, local);
    if (local.empty()) continue;
    for (int i : local) mesh_.outlineIndices.push_back(first + i);
    mesh_.outlineParts.push_back(
        {first, static_cast<int>(mesh_.outlineVertices.size()) - first, o.color});
  }
  for (const auto* list : {&mesh_.fillVertices, &mesh_.outlineVertices})
    for (Vector2 p : *list) mesh_.boundsRadius = std::max(mesh_.boundsRadius, p.magnitude());
  meshBuilt_ = true;
  return mesh_;
}

Vector2 Shape::extents() const {
  Vector2 e;
  auto grow = [&e](Vector2 p, float pad) {
    e.x = std::max(e.x, std::fabs(p.x) + pad);
    e.y = std::max(e.y, std::fabs(p.y) + pad);
  };
  for (const ShapeFill& f : fills_)
    for (Vector2 p : f.points) grow(p, 0);
  // Half the stroke lies on each side of its line: x = 1 with width 0.5 reaches 1.25.
  for (const ShapeOutline& o : outlines_)
    for (Vector2 p : o.points) grow(p, o.width * 0.5f);
  return e;
}

}  // namespace platform

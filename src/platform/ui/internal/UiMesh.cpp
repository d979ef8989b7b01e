/*
 * Collects vertices and the triangle indices that refer to them, so a mesh can be built up shape
 * by shape and its newest part moved afterwards. Indices count from the start of the whole mesh,
 * not of a shape.
 */
#include "platform/ui/internal/UiMesh.h"

#include <cmath>

namespace platform {

int UiMesh::AddVertex(Vector2 p, Rgba8 c, Vector2 uv) {
  vertices.push_back({p.x, p.y, c.r, c.g, c.b, c.a, uv.x, uv.y});
  return static_cast<int>(vertices.size()) - 1;
}

void UiMesh::AddTriangle(int a, int b, int c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

// Corners must go round the outline, since both triangles share the diagonal from p[0] to p[2].
void UiMesh::AddQuad(const Vector2 (&p)[4], Rgba8 c, const Vector2 (&uv)[4]) {
  const int first = AddVertex(p[0], c, uv[0]);
  for (int i = 1; i < 4; ++i) AddVertex(p[i], c, uv[i]);
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first, first + 2, first + 3);
}

void UiMesh::AddRect(const RectF& r, Rgba8 c) {
  const Vector2 p[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
  const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  AddQuad(p, c, uv);
}

// Moves the vertices from firstVertex to the end; earlier shapes stay where they are.
void UiMesh::Transform(const Affine2& m, int firstVertex) {
  for (std::size_t i = static_cast<std::size_t>(firstVertex); i < vertices.size(); ++i) {
    RenderVertex& v = vertices[i];
    const Vector2 p = m.Apply({v.x, v.y});
    v.x = p.x;
    v.y = p.y;
  }
}

// Half the absolute cross product per triangle, so winding does not matter and overlapping
// triangles count separately.
float UiMesh::Area() const {
  double area = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const RenderVertex& a = vertices[indices[i]];
    const RenderVertex& b = vertices[indices[i + 1]];
    const RenderVertex& c = vertices[indices[i + 2]];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return static_cast<float>(area);
}

}  // namespace platform

#pragma once

#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/ui/internal/Affine2.h"

namespace platform {

// Triangles an interface graphic builds in its own space, before they go to the screen.
// Reused frame to frame, so a steady frame allocates nothing.
class UiMesh {
 public:
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Room for that many quads, so a graphic that grows (a longer text) grows its buffers once.
  void ReserveQuads(std::size_t quads) {
    vertices.reserve(quads * 4);
    indices.reserve(quads * 6);
  }
  [[nodiscard]] bool empty() const { return indices.empty(); }
  [[nodiscard]] int vertexCount() const { return static_cast<int>(vertices.size()); }

  int AddVertex(Vector2 p, Rgba8 c, Vector2 uv = {});
  void AddTriangle(int a, int b, int c);
  // A quad from corners in order (bottom-left, top-left, top-right, bottom-right).
  void AddQuad(const Vector2 (&p)[4], Rgba8 c, const Vector2 (&uv)[4]);
  void AddRect(const RectF& r, Rgba8 c);
  // Moves every vertex from firstVertex on through m.
  void Transform(const Affine2& m, int firstVertex = 0);
  // The area the triangles cover (for tests of fill geometry).
  [[nodiscard]] float Area() const;
};

// Rgba8 of a float colour with an extra alpha factor.
inline Rgba8 ToVertexColor(Color c, float alpha) {
  c.a *= alpha;
  return ToRgba8(c);
}

}  // namespace platform

#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/render/RenderTypes.h"

namespace platform {

// A CPU drawing surface of 32-bit pixels laid out like SDL's ARGB8888 (0xAARRGGBB), rows
// `pitch` pixels apart.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

// A half-open rectangle of pixels: x0 <= x < x1, y0 <= y < y1 (empty: x0 >= x1 or y0 >= y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  [[nodiscard]] bool empty() const { return x0 >= x1 || y0 >= y1; }
  [[nodiscard]] bool Meets(const PixelBox& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  // Grows to hold o too.
  void Add(const PixelBox& o) {
    if (o.empty()) return;
    if (empty()) {
      *this = o;
      return;
    }
    x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
  }
};

// A texture's pixels for the CPU rasteriser, same layout as PixelTarget, straight alpha.
struct TextureView {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

// Fills triangles on the CPU: a scanline rasteriser sampling pixel centres, with a consistent
// rule on shared edges (no pixel drawn twice along a mesh seam, none missed), flat colour fast
// paths and per-vertex colour blending otherwise. Alpha blending or additive, clipped.
// Textured triangles sample the nearest texel at uv × size, modulated by the vertex colour.
class SoftwareRasterizer {
 public:
  static void Clear(PixelTarget target, Rgba8 color);
  // Triangles of `indices` over `vertices`, positions multiplied by scale (a smaller target).
  static void DrawTriangles(PixelTarget target, std::span<const RenderVertex> vertices,
                            std::span<const int> indices, BlendMode blend, const RectI* clip,
                            float scale, const TextureView* texture = nullptr);
  [[nodiscard]] static std::uint32_t Pack(Rgba8 c) {
    return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
           c.b;
  }
};

}  // namespace platform

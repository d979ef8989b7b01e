#pragma once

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

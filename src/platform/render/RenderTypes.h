#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

// One vertex of submitted geometry, in pixels from the top-left of the output. Laid out exactly
// like SDL_Vertex so the SDL backend hands our buffers to SDL_RenderGeometry without a copy.
struct RenderVertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

// 8-bit RGBA colour, what the rasteriser takes.
struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Rgba8&) const = default;
};

// Float colour to 8-bit channels, clamped and rounded.
inline Rgba8 ToRgba8(Color c) {
  auto ch = [](float v) { return static_cast<std::uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectF&) const = default;
};

struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectI&) const = default;
};

// Where a submission goes. World draws to Main; Glow is the bloom source (drawn only into the
// blurred copy); Overlay is drawn after bloom has been composited, for the interface.
enum class RenderLayer : std::uint8_t { Main = 0, Glow = 1, Overlay = 2 };
inline constexpr int kRenderLayerCount = 3;

enum class BlendMode : std::uint8_t { Alpha, Additive };

// A texture owned by a backend; 0 is "no texture".
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

}  // namespace platform

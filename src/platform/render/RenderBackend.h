#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/render/RenderTypes.h"
#include "platform/render/internal/FramePixels.h"

namespace platform {

// What one frame cost the backend, for benchmarks and tests.
struct RenderStats {
  int drawCalls = 0;  // geometry/texture submissions (before batching)
  int batches = 0;    // what actually reached the rasteriser after merging
  int triangles[kRenderLayerCount] = {0, 0, 0};
  int textureDraws = 0;
  bool bloomComposited = false;
  // Main-layer submissions taken from the kept picture of the frame's unchanged start instead
  // of being drawn again (SDL backend, CPU path).
  int backdropSubmissions = 0;
  // Rows of the kept picture written again this frame: only those drawn over in the frame before
  // when the window still shows it (SDL backend, CPU path).
  int backdropRows = 0;
  double worldMs = 0;    // time spent drawing the Main layer (SDL backend only)
  double bloomMs = 0;    // glow layer, blur and composite (SDL backend only)
  double overlayMs = 0;  // the Overlay layer (SDL backend only)
};

// The renderer the game draws through. Submissions are recorded per layer during the frame and
// drawn in submission order at Composite(): first Main, then Glow blurred and added on top at
// the bloom intensity, then Overlay. All positions are pixels from the output's top-left.
//
// Frame: BeginFrame(clear) → Draw*/SetClipRect … → EndFrame() (= Composite() + Present()).
// ReadPixels is valid between Composite() and Present().
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Output size in pixels (the window's drawable size, or the size a null backend was given).
  [[nodiscard]] virtual int width() const = 0;
  [[nodiscard]] virtual int height() const = 0;

  // Starts a frame: forgets last frame's submissions and clears to the colour at Composite.
  virtual void BeginFrame(Color clear) = 0;
  // Changes this frame's clear colour (the camera's background, known only once the world draws).
  virtual void SetClearColor(Color clear) = 0;

  // Triangles: indices into vertices, three per triangle; an empty index span draws the
  // vertices as a plain triangle list. With a texture, vertices carry uv in 0..1 and their
  // colour modulates the texture.
  virtual void DrawGeometry(RenderLayer layer, std::span<const RenderVertex> vertices,
                            std::span<const int> indices = {}, TextureId texture = kNoTexture,
                            BlendMode blend = BlendMode::Alpha) = 0;

  // A textured, axis-aligned quad; src in texels (whole texture when absent), colour modulates.
  virtual void DrawTexture(RenderLayer layer, TextureId texture, const RectF& dst,
                           Color modulate = Color::white(),
                           const std::optional<RectF>& src = std::nullopt,
                           BlendMode blend = BlendMode::Alpha) = 0;

  // Clips every later submission (any layer) to rect, in output pixels, until cleared.
  virtual void SetClipRect(const RectI& rect) = 0;
  virtual void ClearClipRect() = 0;

  // Bloom intensity for this frame: 0 skips the glow layer's composite entirely.
  virtual void SetBloomIntensity(float intensity) = 0;

  // Textures. Pixels are tightly packed RGBA bytes (R first), top row first; kNoTexture on
  // failure. Textures live until DestroyTexture or the backend's end.
  [[nodiscard]] virtual TextureId CreateTexture(int width, int height,
                                                std::span<const std::uint8_t> rgba) = 0;
  // Replaces the pixels of a texture of the same size; false if the size differs.
  virtual bool UpdateTexture(TextureId texture, int width, int height,
                             std::span<const std::uint8_t> rgba) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  // Size of a texture in texels; {0, 0} for an unknown id.
  [[nodiscard]] virtual RectI TextureSize(TextureId texture) const = 0;

  // Draws the recorded frame (Main, bloom, Overlay) into the output without presenting it.
  virtual void Composite() = 0;
  // Copies the composited frame into out; false when there is nothing to read (null backend).
  virtual bool ReadPixels(FramePixels& out) = 0;
  // Shows the composited frame.
  virtual void Present() = 0;
  void EndFrame() {
    Composite();
    Present();
  }

  // Counters of the last composited frame (or of the frame being recorded, before Composite).
  [[nodiscard]] virtual const RenderStats& stats() const = 0;
};

}  // namespace platform

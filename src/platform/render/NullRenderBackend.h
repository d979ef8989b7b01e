#pragma once

#include <vector>

#include "platform/render/RecordingRenderBackend.h"
#include "platform/render/internal/RenderQueue.h"

namespace platform {

// A backend that draws nothing: headless runs and tests. It records every submission like the
// SDL backend does, so tests can read back what was drawn where (queue()), and counts.
class NullRenderBackend final : public RecordingRenderBackend {
 public:
  explicit NullRenderBackend(int width = 1280, int height = 720);

  [[nodiscard]] int width() const override { return width_; }
  [[nodiscard]] int height() const override { return height_; }
  void SetSize(int width, int height);

  [[nodiscard]] TextureId CreateTexture(int width, int height,
                                        std::span<const std::uint8_t> rgba) override;
  bool UpdateTexture(TextureId texture, int width, int height,
                     std::span<const std::uint8_t> rgba) override;
  void DestroyTexture(TextureId texture) override;
  [[nodiscard]] RectI TextureSize(TextureId texture) const override;

  void Composite() override;
  bool ReadPixels(FramePixels&) override { return false; }
  void Present() override { ++framesPresented_; }
  [[nodiscard]] const RenderStats& stats() const override { return stats_; }

  // What was submitted since the last BeginFrame.
  [[nodiscard]] const RenderQueue& queue() const { return queue_; }
  [[nodiscard]] Color clearColor() const { return clear_; }
  [[nodiscard]] float bloomIntensity() const { return bloom_; }
  [[nodiscard]] int liveTextures() const;
  [[nodiscard]] int framesPresented() const { return framesPresented_; }

 private:
  int width_, height_;
  RenderStats stats_;
  int framesPresented_ = 0;
  std::vector<RectI> textures_;  // index id-1; w == 0 marks a destroyed slot
};

}  // namespace platform

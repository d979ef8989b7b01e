#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/internal/RenderQueue.h"

namespace platform {

// The part every backend shares: the frame's submissions recorded per layer, the clear colour
// and the bloom intensity. Subclasses draw the recording in Composite().
class RecordingRenderBackend : public RenderBackend {
 public:
  void BeginFrame(Color clear) override;
  void SetClearColor(Color clear) override { clear_ = clear; }
  void DrawGeometry(RenderLayer layer, std::span<const RenderVertex> vertices,
                    std::span<const int> indices = {}, TextureId texture = kNoTexture,
                    BlendMode blend = BlendMode::Alpha) override;
  void DrawTexture(RenderLayer layer, TextureId texture, const RectF& dst,
                   Color modulate = Color::white(), const std::optional<RectF>& src = std::nullopt,
                   BlendMode blend = BlendMode::Alpha) override;
  void SetClipRect(const RectI& rect) override { queue_.SetClip(rect); }
  void ClearClipRect() override { queue_.ClearClip(); }
  void SetBloomIntensity(float intensity) override { bloom_ = intensity; }

 protected:
  RenderQueue queue_;
  Color clear_ = Color::black();
  float bloom_ = 0;
};

}  // namespace platform

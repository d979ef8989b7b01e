/*
 * Passes the frame's draw calls on to the per-layer queue, first resolving a missing source
 * rectangle and converting the colour to 8 bits.
 */
#include "platform/render/RecordingRenderBackend.h"

namespace platform {

void RecordingRenderBackend::BeginFrame(Color clear) {
  queue_.Clear();
  clear_ = clear;
  // Bloom falls back to 0, so the intensity has to be set again after BeginFrame.
  bloom_ = 0;
}

void RecordingRenderBackend::DrawGeometry(RenderLayer layer, std::span<const RenderVertex> vertices,
                                          std::span<const int> indices, TextureId texture,
                                          BlendMode blend) {
  queue_.AddGeometry(layer, vertices, indices, texture, blend);
}

void RecordingRenderBackend::DrawTexture(RenderLayer layer, TextureId texture, const RectF& dst,
                                         Color modulate, const std::optional<RectF>& src,
                                         BlendMode blend) {
  const RectI size = TextureSize(texture);
  // An unknown id has size zero; the draw is dropped before it counts as a submission.
  if (size.w == 0) return;
  const RectF whole{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
  queue_.AddCopy(layer, texture, dst, src.value_or(whole), ToRgba8(modulate), blend);
}

}  // namespace platform

/*
 * Keeps sizes and counts where a real backend would draw: a texture is only its width and height,
 * and Composite turns the recorded queue into statistics. A texture id is its position in
 * textures_ plus one, so slots are blanked and never removed.
 */
#include "platform/render/NullRenderBackend.h"

#include <algorithm>

namespace platform {

NullRenderBackend::NullRenderBackend(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

void NullRenderBackend::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

TextureId NullRenderBackend::CreateTexture(int width, int height,
                                           std::span<const std::uint8_t> rgba) {
  // Four bytes are needed for each pixel, so 2 by 2 takes at least 16; a longer span is accepted.
  // The casts come before the multiplication so that large sizes do not overflow int.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return kNoTexture;
  textures_.push_back({0, 0, width, height});
  return static_cast<TextureId>(textures_.size());
}

bool NullRenderBackend::UpdateTexture(TextureId texture, int width, int height,
                                      std::span<const std::uint8_t> rgba) {
  // Unknown and destroyed ids both give width 0 here and fail. The size must match the one the
  // texture was created with.
  const RectI size = TextureSize(texture);
  return size.w != 0 && size.w == width && size.h == height &&
         rgba.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

void NullRenderBackend::DestroyTexture(TextureId texture) {
  if (texture == kNoTexture || texture > textures_.size()) return;
  textures_[texture - 1] = {};
}

RectI NullRenderBackend::TextureSize(TextureId texture) const {
  if (texture == kNoTexture || texture > textures_.size()) return {};
  return textures_[texture - 1];
}

int NullRenderBackend::liveTextures() const {
  return static_cast<int>(
      std::count_if(textures_.begin(), textures_.end(), [](const RectI& r) { return r.w > 0; }));
}

void NullRenderBackend::Composite() {
  // Starting from zero keeps a second Composite of the same queue from counting it twice.
  stats_ = {};
  stats_.drawCalls = queue_.submissions();
  for (int i = 0; i < kRenderLayerCount; ++i) {
    const auto& layer = queue_.layer(static_cast<RenderLayer>(i));
    stats_.batches += static_cast<int>(layer.batches.size());
    stats_.triangles[i] = layer.triangleCount();
    for (const DrawBatch& b : layer.batches)
      if (b.kind == DrawBatch::Kind::Copy) ++stats_.textureDraws;
  }
  // Bloom counts only when it has some strength and the glow layer holds something.
  stats_.bloomComposited = bloom_ > 0 && !queue_.layer(RenderLayer::Glow).batches.empty();
}

}  // namespace platform

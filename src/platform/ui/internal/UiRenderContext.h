#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/ui/internal/CanvasLayout.h"
#include "platform/ui/internal/UiMesh.h"

namespace platform {

class GlyphAtlas;

// What a graphic draws with during the interface pass: the backend (Overlay layer), the glyph
// atlas, a scratch mesh and the clip state of the pass.
class UiRenderContext {
 public:
  UiRenderContext(RenderBackend& backend, GlyphAtlas& atlas, UiMesh& scratch, float unscaledTime)
      : backend_(&backend), atlas_(&atlas), scratch_(&scratch), time_(unscaledTime) {}

  [[nodiscard]] RenderBackend& backend() const { return *backend_; }
  [[nodiscard]] GlyphAtlas& atlas() const { return *atlas_; }
  [[nodiscard]] UiMesh& scratch() const { return *scratch_; }
  [[nodiscard]] float time() const { return time_; }

  // Sends a mesh already in screen pixels, clipped as the node says.
  void Submit(const UiNode& node, const UiMesh& mesh, TextureId texture = kNoTexture) {
    if (mesh.empty()) return;
    ApplyClip(node);
    backend_->DrawGeometry(RenderLayer::Overlay, mesh.vertices, mesh.indices, texture);
    ++submissions_;
  }
  void ApplyClip(const UiNode& node) {
    if (node.clipped) {
      const RectI r{static_cast<int>(node.clip.x), static_cast<int>(node.clip.y),
                    static_cast<int>(node.clip.w + 0.999f), static_cast<int>(node.clip.h + 0.999f)};
      if (!clipped_ || !(r == clip_)) backend_->SetClipRect(r);
      clipped_ = true;
      clip_ = r;
    } else if (clipped_) {
      backend_->ClearClipRect();
      clipped_ = false;
    }
  }
  void EndPass() {
    if (clipped_) backend_->ClearClipRect();
    clipped_ = false;
  }
  [[nodiscard]] int submissions() const { return submissions_; }

 private:
  RenderBackend* backend_;
  GlyphAtlas* atlas_;
  UiMesh* scratch_;
  float time_;
  bool clipped_ = false;
  RectI clip_;
  int submissions_ = 0;
};

}  // namespace platform

#pragma once

#include <vector>

#include "platform/ui/internal/CanvasLayout.h"
#include "platform/ui/internal/GlyphAtlas.h"
#include "platform/ui/internal/UiMesh.h"

namespace platform {

class Canvas;
class Graphic;
class RenderBackend;
class Scene;

// Draws a scene's canvases onto the backend's Overlay layer (after the world and its bloom), in
// sorting order, each in hierarchy order. Elements under a canvas group at alpha 0 are skipped.
// One renderer per backend: it owns the glyph atlas textures on that backend.
class InterfaceRenderer {
 public:
  struct FrameStats {
    int canvases = 0;
    int elements = 0;     // laid-out elements
    int submissions = 0;  // geometry submissions to the backend
  };

  explicit InterfaceRenderer(RenderBackend& backend);

  // Records the interface of scene into the frame the caller began. Also tells the canvases
  // the output size.
  void Draw(const Scene& scene);

  [[nodiscard]] const FrameStats& lastFrame() const { return stats_; }
  [[nodiscard]] const GlyphAtlas& atlas() const { return atlas_; }

 private:
  RenderBackend* backend_;
  GlyphAtlas atlas_;
  UiMesh scratch_;
  RootCanvasList canvases_;
  std::vector<LayoutMemo> memos_;  // one per canvas, in drawing order
  std::vector<UiNode> nodes_;
  std::vector<Graphic*> graphics_;
  FrameStats stats_;
};

}  // namespace platform

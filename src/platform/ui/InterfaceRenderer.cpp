/*
 * Draws the interface of one frame: each canvas is laid out into a flat list of nodes, and the
 * enabled graphics of visible nodes render through one shared context. The node, graphic and memo
 * lists are members reused from frame to frame.
 */
#include "platform/ui/InterfaceRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/internal/Guard.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/internal/UiRenderContext.h"

namespace platform {

InterfaceRenderer::InterfaceRenderer(RenderBackend& backend)
    : backend_(&backend), atlas_(backend) {}

void InterfaceRenderer::Draw(const Scene& scene) {
  stats_ = {};
  Canvas::SetScreenSize(backend_->width(), backend_->height());
  UiRenderContext ctx(*backend_, atlas_, scratch_, Time::unscaledTime());
  const RectF screen{0, 0, static_cast<float>(backend_->width()),
                     static_cast<float>(backend_->height())};
  const std::vector<Canvas*>& canvases = canvases_.Get(scene);
  // Only ever grown; memo i belongs to the canvas drawn i-th.
  if (memos_.size() < canvases.size()) memos_.resize(canvases.size());
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    // firstGraphic indexes the current canvas's graphics, so both lists start empty for each
    // canvas.
    nodes_.clear();
    graphics_.clear();
    CanvasLayout::Build(*canvas, memos_[i], nodes_, graphics_);
    ++stats_.canvases;
    stats_.elements += static_cast<int>(nodes_.size());
    for (const UiNode& node : nodes_) {
      if (node.alpha <= 0) continue;
      // Off screen or masked away entirely: skip (a swipe menu's other pages).
      const RectF bounds = TransformedBounds(node.toScreen, node.rect);
      const RectF visible = Intersect(bounds, node.clipped ? Intersect(node.clip, screen) : screen);
      // An element with no size at all is not skipped, while one of 100 by 0 is.
      if ((visible.w <= 0 || visible.h <= 0) && (bounds.w > 0 || bounds.h > 0)) continue;
      for (int i = 0; i < node.graphicCount; ++i) {
        Graphic* g = graphics_[static_cast<std::size_t>(node.firstGraphic + i)];
        if (!g->enabled()) continue;
        RunGuarded(*g, "Render", [&] { g->Render(ctx, node); });
      }
    }
  }
  ctx.EndPass();
  // Read after EndPass, so submissions it makes are counted.
  stats_.submissions = ctx.submissions();
  atlas_.Flush();
}

}  // namespace platform

#pragma once

#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/ui/internal/Affine2.h"

namespace platform {

class Canvas;
class GameObject;
class RectTransform;
class Scene;

// One laid-out element of a canvas: where its rectangle is on screen and what the canvas
// groups and masks above it say.
struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rectTransform = nullptr;  // null for the canvas' own object without one
  const Canvas* canvas = nullptr;
  RectF rect;        // own space
  Affine2 toScreen;  // own space to screen pixels (y down)
  float alpha = 1;   // canvas groups multiplied
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  RectF clip;  // screen pixels, when clipped
};

// Lays the interface out once for a frame or a pointer event: every active element of a canvas
// in drawing order (parents before children, siblings in order).
class CanvasLayout {
 public:
  static void Build(const Canvas& canvas, std::vector<UiNode>& out);
  // The scene's active root canvases, back to front.
  static void RootCanvases(const Scene& scene, std::vector<Canvas*>& out);
};

}  // namespace platform

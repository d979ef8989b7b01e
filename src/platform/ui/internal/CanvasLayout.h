#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/ui/internal/Affine2.h"

namespace platform {

class Canvas;
class Component;
class GameObject;
class Graphic;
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
  // The element's graphics, in component order: graphicCount entries of the layout's graphics
  // list from firstGraphic on (enabled or not).
  int firstGraphic = 0;
  int graphicCount = 0;
};

// What one canvas' layout found on each object it visited (its rectangle, groups, masks and
// graphics), kept between layouts while no such component was made or freed anywhere: an object
// met again then has the same of them, so the layout reads its components only once. Their
// switches are read on every layout. The layout's own: nothing else reads or writes it.
struct LayoutMemo {
  struct Entry {
    const GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    int first = 0;  // in parts: groups, then masks, then graphics
    int groups = 0, masks = 0, graphics = 0;
    bool inspectAlways = false;  // a component of two of the kinds: read it every time
  };
  const Canvas* canvas = nullptr;
  std::uint64_t generation = 0;
  std::vector<Entry> entries;  // in visiting order
  std::vector<Component*> parts;
  std::size_t cursor = 0;  // the entry the walk expects next
};

// Lays the interface out once for a frame or a pointer event: every active element of a canvas
// in drawing order (parents before children, siblings in order), appended to nodes, and the
// graphics of each appended to graphics. memo is the canvas' own from the layouts before.
class CanvasLayout {
 public:
  static void Build(const Canvas& canvas, LayoutMemo& memo, std::vector<UiNode>& nodes,
                    std::vector<Graphic*>& graphics);
};

// A scene's active root canvases, back to front: by sorting order, ties in scene order. The
// canvases of the scene are looked for again only when a canvas was made or freed since (or for
// another scene); whether each is active, enabled and a root, and its sorting order, are read
// on every call.
class RootCanvasList {
 public:
  const std::vector<Canvas*>& Get(const Scene& scene);

 private:
  const Scene* scene_ = nullptr;
  std::uint64_t generation_ = 0;
  std::vector<Canvas*> all_;  // every canvas on an object of the scene, in scene order
  std::vector<Canvas*> roots_;
};

}  // namespace platform

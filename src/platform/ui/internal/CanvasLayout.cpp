#include "platform/ui/internal/CanvasLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

struct Finder {
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  bool mask = false;
};

Finder Inspect(const GameObject& o) {
  Finder f;
  for (const auto& c : o.components()) {
    Component* p = c.get();
    if (!f.rect)
      if (auto* r = dynamic_cast<RectTransform*>(p)) {
        f.rect = r;
        continue;
      }
    if (!f.group)
      if (auto* g = dynamic_cast<CanvasGroup*>(p); g && g->enabled()) {
        f.group = g;
        continue;
      }
    if (!f.mask)
      if (auto* m = dynamic_cast<RectMask*>(p); m && m->enabled()) f.mask = true;
  }
  return f;
}

void ApplyGroup(UiNode& n, const CanvasGroup* g) {
  if (!g) return;
  if (g->ignoreParentGroups) {
    n.alpha = math::Clamp01(g->alpha);
    n.interactable = g->interactable;
    n.blocksRaycasts = g->blocksRaycasts;
  } else {
    n.alpha *= math::Clamp01(g->alpha);
    n.interactable = n.interactable && g->interactable;
    n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
  }
}

// Clip that a mask on this node gives its children.
void ChildClip(const UiNode& n, bool mask, bool& clipped, RectF& clip) {
  clipped = n.clipped;
  clip = n.clip;
  if (!mask) return;
  const RectF own = TransformedBounds(n.toScreen, n.rect);
  clip = clipped ? Intersect(clip, own) : own;
  clipped = true;
}

void Visit(const Transform& parent, const UiNode& parentNode, bool parentMask,
           std::vector<UiNode>& out) {
  bool clipped;
  RectF clip;
  ChildClip(parentNode, parentMask, clipped, clip);
  // parentNode may move when out grows: copy what the children need.
  const RectF parentRect = parentNode.rect;
  const Affine2 parentMap = parentNode.toScreen;
  const UiNode inherited = parentNode;
  for (const Transform* child : parent.children()) {
    GameObject& o = child->gameObject();
    if (!o.activeSelf() || o.destroyed()) continue;
    const Finder f = Inspect(o);
    if (!f.rect) continue;  // not an interface element: nothing below it is drawn
    UiNode n = inherited;
    n.object = &o;
    n.rectTransform = f.rect;
    const RectTransform::Solved s = f.rect->Solve(parentRect);
    n.rect = s.rect;
    n.toScreen = parentMap * s.toParent;
    n.clipped = clipped;
    n.clip = clip;
    ApplyGroup(n, f.group);
    out.push_back(n);
    const UiNode copy = n;
    Visit(*child, copy, f.mask, out);
  }
}

}  // namespace

void CanvasLayout::Build(const Canvas& canvas, std::vector<UiNode>& out) {
  GameObject& o = canvas.gameObject();
  const Finder f = Inspect(o);
  const Vector2 size = canvas.size();
  const float s = canvas.scaleFactor();
  UiNode root;
  root.object = &o;
  root.rectTransform = f.rect;
  root.canvas = &canvas;
  root.rect = {0, 0, size.x, size.y};
  root.toScreen = {s, 0, 0, -s, 0, Canvas::screenSize().y};
  ApplyGroup(root, f.group);
  out.push_back(root);
  Visit(o.transform(), root, f.mask, out);
}

void CanvasLayout::RootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (const auto& o : scene.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get());
          canvas && canvas->enabled() && canvas->isRootCanvas())
        out.push_back(canvas);
  }
  // By sorting order, ties in scene order: an insertion sort, stable and in place (a stable
  // sort of the library takes a buffer from the heap on every call), for a handful of canvases.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

}  // namespace platform

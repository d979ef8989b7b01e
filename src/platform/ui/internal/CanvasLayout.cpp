#include "platform/ui/internal/CanvasLayout.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/internal/UiKinds.h"

namespace platform {
namespace {

struct Finder {
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  bool mask = false;
};

// The element's rectangle, group and mask; its graphics go to the end of graphics.
Finder Inspect(const GameObject& o, std::vector<Graphic*>& graphics) {
  Finder f;
  for (const auto& c : o.components()) {
    Component* p = c.get();
    const uikind::Kinds k = uikind::Of(*p);
    if (k == 0) continue;
    if (k & uikind::kGraphic) graphics.push_back(static_cast<Graphic*>(p));
    if (!f.rect && (k & uikind::kRectTransform)) {
      f.rect = static_cast<RectTransform*>(p);
      continue;
    }
    if (!f.group && (k & uikind::kCanvasGroup) && p->enabled()) {
      f.group = static_cast<CanvasGroup*>(p);
      continue;
    }
    if (!f.mask && (k & uikind::kRectMask) && p->enabled()) f.mask = true;
  }
  return f;
}

// Inspect's answer from a memo entry: the first rectangle, the first group switched on, whether
// a mask is on, and every graphic.
Finder FromEntry(const LayoutMemo& m, const LayoutMemo::Entry& e, const GameObject& o,
                 std::vector<Graphic*>& graphics) {
  if (e.inspectAlways) return Inspect(o, graphics);
  Finder f;
  f.rect = e.rect;
  Component* const* p = m.parts.data() + e.first;
  for (int i = 0; i < e.groups; ++i, ++p)
    if (!f.group && (*p)->enabled()) f.group = static_cast<CanvasGroup*>(*p);
  for (int i = 0; i < e.masks; ++i, ++p) f.mask = f.mask || (*p)->enabled();
  for (int i = 0; i < e.graphics; ++i, ++p) graphics.push_back(static_cast<Graphic*>(*p));
  return f;
}

// Inspect with what the memo knows of o: from its entry when the walk meets o where it met it
// last time, else from o's components (and the memo learns o there).
Finder Recall(const GameObject& o, LayoutMemo& m, std::vector<Graphic*>& graphics) {
  if (m.cursor < m.entries.size() && m.entries[m.cursor].object == &o)
    return FromEntry(m, m.entries[m.cursor++], o, graphics);
  // Met somewhere else: what the memo knew from here on was another walk's.
  if (m.cursor < m.entries.size()) {
    m.parts.resize(static_cast<std::size_t>(m.entries[m.cursor].first));
    m.entries.resize(m.cursor);
  }
  LayoutMemo::Entry e;
  e.object = &o;
  e.first = static_cast<int>(m.parts.size());
  constexpr uikind::Kinds kLaidOut =
      uikind::kRectTransform | uikind::kCanvasGroup | uikind::kRectMask;
  for (const auto& c : o.components()) {
    const uikind::Kinds k = uikind::Of(*c);
    if (std::popcount(static_cast<unsigned>(k & kLaidOut)) > 1) e.inspectAlways = true;
    if (!e.rect && (k & uikind::kRectTransform)) e.rect = static_cast<RectTransform*>(c.get());
  }
  // Groups first, then masks, then graphics, each in component order.
  const std::pair<uikind::Kinds, int*> lists[] = {{uikind::kCanvasGroup, &e.groups},
                                                  {uikind::kRectMask, &e.masks},
                                                  {uikind::kGraphic, &e.graphics}};
  for (const auto& [want, count] : lists)
    for (const auto& c : o.components())
      if (uikind::Of(*c) & want) {
        m.parts.push_back(c.get());
        ++*count;
      }
  m.entries.push_back(e);
  ++m.cursor;
  return FromEntry(m, m.entries.back(), o, graphics);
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

void Visit(const Transform& parent, const UiNode& parentNode, bool parentMask, LayoutMemo& memo,
           std::vector<UiNode>& out, std::vector<Graphic*>& graphics) {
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
    const std::size_t firstGraphic = graphics.size();
    const Finder f = Recall(o, memo, graphics);
    if (!f.rect) {  // not an interface element: nothing below it is drawn
      graphics.resize(firstGraphic);
      continue;
    }
    UiNode n = inherited;
    n.object = &o;
    n.rectTransform = f.rect;
    const RectTransform::Solved s = f.rect->Solve(parentRect);
    n.rect = s.rect;
    n.toScreen = parentMap * s.toParent;
    n.clipped = clipped;
    n.clip = clip;
    ApplyGroup(n, f.group);
    n.firstGraphic = static_cast<int>(firstGraphic);
    n.graphicCount = static_cast<int>(graphics.size() - firstGraphic);
    out.push_back(n);
    Visit(*child, n, f.mask, memo, out, graphics);
  }
}

}  // namespace

void CanvasLayout::Build(const Canvas& canvas, LayoutMemo& memo, std::vector<UiNode>& out,
                         std::vector<Graphic*>& graphics) {
  if (memo.canvas != &canvas || memo.generation != uikind::LayoutGeneration()) {
    memo.canvas = &canvas;
    memo.generation = uikind::LayoutGeneration();
    memo.entries.clear();
    memo.parts.clear();
  }
  memo.cursor = 0;
  GameObject& o = canvas.gameObject();
  const std::size_t firstGraphic = graphics.size();
  const Finder f = Recall(o, memo, graphics);
  const Vector2 size = canvas.size();
  const float s = canvas.scaleFactor();
  UiNode root;
  root.object = &o;
  root.rectTransform = f.rect;
  root.canvas = &canvas;
  root.rect = {0, 0, size.x, size.y};
  root.toScreen = {s, 0, 0, -s, 0, Canvas::screenSize().y};
  ApplyGroup(root, f.group);
  root.firstGraphic = static_cast<int>(firstGraphic);
  root.graphicCount = static_cast<int>(graphics.size() - firstGraphic);
  out.push_back(root);
  Visit(o.transform(), root, f.mask, memo, out, graphics);
}

const std::vector<Canvas*>& RootCanvasList::Get(const Scene& scene) {
  if (&scene != scene_ || Canvas::generation() != generation_) {
    scene_ = &scene;
    generation_ = Canvas::generation();
    all_.clear();
    for (const auto& o : scene.objects())
      for (const auto& c : o->components())
        if (auto* canvas = uikind::As<Canvas>(c.get())) all_.push_back(canvas);
  }
  roots_.clear();
  for (Canvas* canvas : all_) {
    const GameObject& o = canvas->gameObject();
    if (!o.destroyed() && o.activeInHierarchy() && canvas->enabled() && canvas->isRootCanvas())
      roots_.push_back(canvas);
  }
  // By sorting order, ties in scene order: an insertion sort, stable and in place (a stable
  // sort of the library takes a buffer from the heap on every call), for a handful of canvases.
  for (std::size_t i = 1; i < roots_.size(); ++i) {
    Canvas* c = roots_[i];
    std::size_t j = i;
    for (; j > 0 && roots_[j - 1]->sortingOrder > c->sortingOrder; --j) roots_[j] = roots_[j - 1];
    roots_[j] = c;
  }
  return roots_;
}

}  // namespace platform

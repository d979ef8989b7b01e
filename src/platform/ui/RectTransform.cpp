/*
 * Computes rectangles from anchors, pivot and size without storing them. SolveInCanvas walks up to
 * the outermost canvas, then applies Solve downward from its size, multiplying the transforms. The
 * rectangle, corner and screen queries start from that result, so each call repeats the walk and
 * sees current values. Canvas space has y up, screen space y down.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/internal/UiKinds.h"

namespace platform {

RectTransform::RectTransform() {
  uikind::NoteLayoutChange();
}

RectTransform::~RectTransform() {
  uikind::NoteLayoutChange();
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  // With the pivot equal to the anchor, anchor (1, 1) and position (-10, -10) put the top right
  // corner 10 units in from the parent's.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetSize(Vector2 size) {
  const RectF own = rect();
  // Under an 800 wide parent with anchors 0 and 1 and a sizeDelta of -100, the span is 800, so a
  // width of 300 sets -500.
  const Vector2 span{own.w - sizeDelta.x, own.h - sizeDelta.y};  // the anchored part
  sizeDelta = size - span;
}

RectTransform::Solved RectTransform::Solve(const RectF& p) const {
  const Vector2 aMin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
  const Vector2 aMax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
  const Vector2 size = (aMax - aMin) + sizeDelta;
  const Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                         aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  const Vector3 s = transform().localScale();
  // The rectangle is measured from the pivot: 200 by 100 with a centred pivot is {-100, -50, 200,
  // 100}.
  return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
          Affine2::TRS(pivotPos, transform().localRotation(), s.x, s.y)};
}

Canvas* RectTransform::canvas() const {
  Canvas* root = nullptr;
  // Overwritten on the way up, so the outermost canvas wins.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = uikind::First<Canvas>(t->gameObject())) root = c;
  return root;
}

RectTransform::Solved RectTransform::SolveInCanvas() const {
  // The chain from just below the root canvas down to this rectangle.
  const RectTransform* chain[64];
  int n = 0;
  Canvas* root = canvas();
  for (const Transform* t = &transform(); t && n < 64; t = t->parent()) {
    if (root && &t->gameObject() == &root->gameObject()) break;
    const RectTransform* rt = uikind::First<RectTransform>(t->gameObject());
    if (!rt) break;
    chain[n++] = rt;
  }
  const Vector2 rootSize = root ? root->size() : Canvas::screenSize();
  RectF parentRect{0, 0, rootSize.x, rootSize.y};
  Affine2 toCanvas;
  if (root && &root->gameObject() == &gameObject()) return {parentRect, toCanvas};
  Solved s{parentRect, toCanvas};
  // The chain was gathered child first, so it is solved backwards.
  for (int i = n - 1; i >= 0; --i) {
    s = chain[i]->Solve(parentRect);
    toCanvas = toCanvas * s.toParent;
    parentRect = s.rect;
  }
  return {s.rect, toCanvas};
}

RectF RectTransform::rect() const {
  return SolveInCanvas().rect;
}

Affine2 RectTransform::LocalToCanvas() const {
  return SolveInCanvas().toParent;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  const Solved s = SolveInCanvas();
  const RectF& r = s.rect;
  return {s.toParent.Apply({r.x, r.y}), s.toParent.Apply({r.x, r.y + r.h}),
          s.toParent.Apply({r.x + r.w, r.y + r.h}), s.toParent.Apply({r.x + r.w, r.y})};
}

namespace {
Affine2 CanvasToScreenMap(const Canvas* c) {
  const float s = c ? c->scaleFactor() : 1.0f;
  // On a screen 1080 high at scale 2, canvas point (10, 20) maps to (20, 1040).
  return {s, 0, 0, -s, 0, Canvas::screenSize().y};
}
}  // namespace

RectF RectTransform::screenRect() const {
  const Solved s = SolveInCanvas();
  return TransformedBounds(CanvasToScreenMap(canvas()) * s.toParent, s.rect);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
  const Solved s = SolveInCanvas();
  return (CanvasToScreenMap(canvas()) * s.toParent).Inverse().Apply(screen);
}

// Tested in local space, so a rotated element is hit by its real outline, not its screen bounds.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  return Contains(rect(), ScreenToLocal(screen));
}

}  // namespace platform

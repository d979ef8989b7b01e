#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/internal/Affine2.h"

namespace platform {

class Canvas;

// The rectangle of an interface element, placed in its parent's rectangle (the parent is the
// object's Transform parent). Canvas units, y up, origin at the canvas' bottom-left.
//
// The anchors are fractions of the parent rectangle; with both anchors equal the element has a
// fixed size (sizeDelta); with them apart it stretches, sizeDelta adding to the anchored span.
// The pivot (fractions of the own rectangle) sits at the anchor point plus anchoredPosition;
// the object's Transform local scale (x, y) and local rotation (z, degrees) act about the pivot.
// The Transform's local position is not used.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};

  RectTransform();
  ~RectTransform() override;

  // Anchors 0..1 and no offsets: fills the parent.
  void Stretch();
  // Fixed size at the given anchor point (both anchors there), pivot there too.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);
  // Sets sizeDelta so the rectangle gets this size with the current anchors.
  void SetSize(Vector2 size);

  // The rectangle in its own space: (-pivot × size, size).
  [[nodiscard]] RectF rect() const;
  // Own space to canvas space.
  [[nodiscard]] Affine2 LocalToCanvas() const;
  // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] std::array<Vector2, 4> GetWorldCorners() const;
  // Bounds on screen, in pixels from the top-left (for the current screen size).
  [[nodiscard]] RectF screenRect() const;
  [[nodiscard]] bool ContainsScreenPoint(Vector2 screen) const;
  // A screen point in this rectangle's own space.
  [[nodiscard]] Vector2 ScreenToLocal(Vector2 screen) const;
  // The root canvas this element is drawn by, or nullptr.
  [[nodiscard]] Canvas* canvas() const;

  // Layout of a child rectangle in a parent rectangle (parent's own space): the child's own
  // rectangle and its map into the parent's space.
  struct Solved {
    RectF rect;
    Affine2 toParent;
  };
  [[nodiscard]] Solved Solve(const RectF& parentRect) const;

 private:
  // Own rectangle and own-space-to-canvas map, walking the parents.
  [[nodiscard]] Solved SolveInCanvas() const;
};

}  // namespace platform

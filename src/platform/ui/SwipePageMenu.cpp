/*
 * Lays pages out one width apart and slides their container by a single offset, where page i rests
 * at -i times the width. The menu is at rest, dragging or snapping. Starting a drag cancels a
 * snap, while releasing it or calling GoToPage starts one, which Update then advances. Layout runs
 * again in every Update, so a changed viewport width reaches the pages and the resting offset.
 */
#include "platform/ui/SwipePageMenu.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/internal/UiKinds.h"

namespace platform {

void SwipePageMenu::Awake() {
  // The inner max keeps the upper bound at 0 when there are no pages, since std::clamp requires
  // ordered bounds.
  target_ = std::clamp(startingPage, 0, std::max(0, PageCount() - 1));
  BindHeaders();
  Layout();
  offset_ = -static_cast<float>(target_) * PageWidth();
  ApplyOffset();
}

void SwipePageMenu::Start() {
  BindHeaders();  // headers given after creation outside a scene build
}

void SwipePageMenu::BindHeaders() {
  const LifeToken life = lifeToken();
  // The counter persists between calls, so a second call binds just the headers added since and no
  // button gets two listeners. An empty entry is passed over for good.
  for (; boundHeaders_ < headers.size(); ++boundHeaders_) {
    Button* b = headers[boundHeaders_];
    if (!b) continue;
    const int index = static_cast<int>(boundHeaders_);
    // The listener captures this and may outlive the menu, so it asks the life token before
    // touching any member.
    b->onClick.AddListener([this, life, index] {
      if (life.alive()) GoToPage(index);
    });
  }
}

float SwipePageMenu::PageWidth() const {
  auto* rt = uikind::First<RectTransform>(gameObject());
  return rt ? rt->rect().w : 0.0f;
}

void SwipePageMenu::Layout() {
  const float w = PageWidth();
  for (int i = 0; i < PageCount(); ++i) {
    RectTransform* p = pages[i];
    if (!p) continue;
    p->anchorMin = {0, 0};
    // Anchored to the left edge over the full height, a page gets its width from sizeDelta alone.
    // With width 300, page 2 starts at 600.
    p->anchorMax = {0, 1};
    p->pivot = {0, 0.5f};
    p->anchoredPosition = {static_cast<float>(i) * w, 0};
    p->sizeDelta = {w, 0};
  }
}

void SwipePageMenu::ApplyOffset() {
  if (content) content->anchoredPosition.x = offset_;
}

void SwipePageMenu::SnapTo(int index) {
  snapFrom_ = offset_;
  snapElapsed_ = 0;
  snapping_ = true;
  // Snapping back to the same page raises no start event, though the end event still follows when
  // the snap finishes.
  if (index != target_) {
    target_ = index;
    onPageChangeStarted.Invoke(target_ + 1);
  }
}

void SwipePageMenu::GoToPage(int index) {
  if (PageCount() == 0) return;
  index = std::clamp(index, 0, PageCount() - 1);
  if (index == target_ && !isMoving() && offset_ == -static_cast<float>(index) * PageWidth())
    return;
  // Ends a drag in progress, so its remaining events are ignored until the next BeginDrag.
  dragging_ = false;
  SnapTo(index);
}

void SwipePageMenu::Update() {
  Layout();
  const float w = PageWidth();
  const float rest = -static_cast<float>(target_) * w;
  if (snapping_) {
    snapElapsed_ += Time::unscaledDeltaTime();
    const float t = snapDuration > 0 ? math::Clamp01(snapElapsed_ / snapDuration) : 1.0f;
    // Cubic ease-out: halfway through the time, 1 - 0.125 = 0.875 of the distance is covered.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    offset_ = math::LerpUnclamped(snapFrom_, rest, eased);
    if (t >= 1) {
      // Landing on the exact value lets the equality test in GoToPage recognise a page at rest.
      // The flag is cleared before the event so that a listener can start a new snap.
      offset_ = rest;
      snapping_ = false;
      onPageChangeEnded.Invoke(target_ + 1);
    }
  } else if (!dragging_) {
    offset_ = rest;  // follows the viewport's width
  }
  ApplyOffset();
}

bool SwipePageMenu::HandlesPointer(PointerEventType type) const {
  const bool drag = type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
                    type == PointerEventType::EndDrag;
  return drag && swipeEnabled && PageCount() > 0;
}

void SwipePageMenu::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  auto* rt = uikind::First<RectTransform>(gameObject());
  if (!rt) return;
  const float w = PageWidth();
  switch (type) {
    case PointerEventType::BeginDrag:
      dragging_ = true;
      snapping_ = false;
      // Starting from the current offset lets a drag catch a running snap without a jump.
      dragStartOffset_ = offset_;
      [[fallthrough]];
    case PointerEventType::Drag: {
      if (!dragging_) return;
      const float moved =
          rt->ScreenToLocal(data.position).x - rt->ScreenToLocal(data.pressPosition).x;
      const float last = -static_cast<float>(PageCount() - 1) * w;
      // Allows a quarter page of overshoot at both ends: three pages of width 300 give -675 to 75.
      offset_ = std::clamp(dragStartOffset_ + moved, last - w * 0.25f, w * 0.25f);
      ApplyOffset();
      return;
    }
    case PointerEventType::EndDrag: {
      if (!dragging_) return;
      dragging_ = false;
      int next = target_;
      if (w > 0) {
        const float moved = offset_ - (-static_cast<float>(target_) * w);
        // Passing the threshold moves at least one page. With width 300 and threshold 0.15 the
        // limit is 45: a drag of -60 rounds to 0 pages but is raised to 1, -500 rounds to 2, and
        // -30 stays.
        if (moved < -swipeThreshold * w)
          next = target_ + std::max(1, static_cast<int>(std::round(-moved / w)));
        else if (moved > swipeThreshold * w)
          next = target_ - std::max(1, static_cast<int>(std::round(moved / w)));
      }
      SnapTo(std::clamp(next, 0, PageCount() - 1));
      return;
    }
    default:
      return;
  }
}

}  // namespace platform

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Button;
class RectTransform;

// Pages side by side that the player drags across (horizontally) or jumps between with header
// buttons. The menu's object is the viewport (give it a RectMask); `content` is moved by drags
// and holds the pages, which the menu lays out one viewport width apart. A drag follows the
// pointer; on release the pages snap (on unscaled time) to the neighbour when the drag went past
// swipeThreshold of a page width, else to the nearest page. Header i jumps to page i.
// onPageChangeStarted reports the page being entered, counted from 1, when a move to another
// page begins; onPageChangeEnded reports it when the pages come to rest there. With
// swipeEnabled off drags do nothing (headers still work). Page indices in code count from 0.
class SwipePageMenu : public Component, public PointerHandler {
 public:
  RectTransform* content = nullptr;
  std::vector<RectTransform*> pages;
  std::vector<Button*> headers;
  int startingPage = 0;
  bool swipeEnabled = true;
  float snapDuration = 0.3f;
  float swipeThreshold = 0.15f;
  Event<int> onPageChangeStarted;
  Event<int> onPageChangeEnded;

  // The page shown, or being moved to.
  [[nodiscard]] int currentPage() const { return target_; }
  [[nodiscard]] bool isMoving() const { return snapping_ || dragging_; }
  // Content offset in canvas units (0 at the first page, negative further on).
  [[nodiscard]] float offset() const { return offset_; }
  void GoToPage(int index);
  void NextPage() { GoToPage(target_ + 1); }
  void PreviousPage() { GoToPage(target_ - 1); }

  void Awake() override;
  void Start() override;
  void Update() override;
  [[nodiscard]] bool HandlesPointer(PointerEventType type) const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

 private:
  [[nodiscard]] float PageWidth() const;
  [[nodiscard]] int PageCount() const { return static_cast<int>(pages.size()); }
  void BindHeaders();
  void Layout();
  void SnapTo(int index);
  void ApplyOffset();

  int target_ = 0;
  float offset_ = 0;
  float snapFrom_ = 0, snapElapsed_ = 0;
  bool snapping_ = false, dragging_ = false;
  float dragStartOffset_ = 0;
  std::size_t boundHeaders_ = 0;
};

}  // namespace platform

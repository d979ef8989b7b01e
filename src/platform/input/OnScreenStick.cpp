/*
 * Turns one pointer's position into a virtual stick on the merged gamepad and moves the knob to
 * match. A press picks the pointer to follow, drags update the stick through Follow, and lifting
 * that pointer centres it through Release.
 */
#include "platform/input/OnScreenStick.h"

#include "platform/core/GameObject.h"
#include "platform/input/GenericGamepad.h"
#include "platform/input/OnScreenButton.h"
#include "platform/ui/RectTransform.h"

namespace platform {

OnScreenStick::OnScreenStick() : id_(OnScreenButton::NextSourceId()) {}

bool OnScreenStick::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::PointerDown || type == PointerEventType::Drag ||
         type == PointerEventType::BeginDrag || type == PointerEventType::PointerUp ||
         type == PointerEventType::EndDrag;
}

void OnScreenStick::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  switch (type) {
    case PointerEventType::PointerDown:
      held_ = true;
      // A later press takes the stick over, and the earlier pointer's drags and release are then
      // ignored.
      pointer_ = data.pointerId;
      Follow(data.position);
      break;
    case PointerEventType::BeginDrag:
    case PointerEventType::Drag:
      if (held_ && data.pointerId == pointer_) Follow(data.position);
      break;
    case PointerEventType::PointerUp:
    case PointerEventType::EndDrag:
      // When both PointerUp and EndDrag arrive for one gesture, the second finds held_ false and
      // does nothing.
      if (held_ && data.pointerId == pointer_) Release();
      break;
    default:
      break;
  }
  data.Use();
}

void OnScreenStick::Follow(Vector2 screen) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) throw MissingReference("OnScreenStick needs a RectTransform");
  RectF r = rt->rect();
  Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
  // With a width of 200 and a movementRange of 0.5 the reach is 50: a touch 25 right of centre
  // gives 0.5, and one 80 right is cut to 1 with the knob at 50.
  const float reach = r.w / 2 * movementRange;
  // Avoids dividing by zero and leaves the last value standing.
  if (reach <= 0) return;
  Vector2 v = (rt->ScreenToLocal(screen) - centre) / reach;
  if (v.magnitude() > 1) v = v.normalized();
  value_ = v;
  GenericGamepad::SetVirtualStick(id_, v);
  if (knob) knob->anchoredPosition = v * reach;
}

void OnScreenStick::Release() {
  held_ = false;
  value_ = {};
  GenericGamepad::SetVirtualStick(id_, {});
  if (knob) knob->anchoredPosition = {};
}

void OnScreenStick::OnDisable() {
  // Release writes to the source, so the removal has to come after it.
  if (held_) Release();
  GenericGamepad::RemoveVirtual(id_);
}

}  // namespace platform

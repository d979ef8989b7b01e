/*
 * Feeds pointer presses into the merged gamepad as a virtual source under the component's own id,
 * and withdraws that source when disabled.
 */
#include "platform/input/OnScreenButton.h"

#include "platform/input/GenericGamepad.h"

namespace platform {

int OnScreenButton::NextSourceId() {
  static int next = 1000;
  // The first id is 1001. On-screen sticks draw from this counter too, so their ids differ from
  // the buttons'.
  return ++next;
}

OnScreenButton::OnScreenButton() : id_(NextSourceId()) {}

bool OnScreenButton::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp;
}

void OnScreenButton::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  pressed_ = type == PointerEventType::PointerDown;
  GenericGamepad::SetVirtualButton(id_, button, pressed_);
  data.Use();
}

void OnScreenButton::OnDisable() {
  pressed_ = false;
  GenericGamepad::RemoveVirtual(id_);
}

}  // namespace platform

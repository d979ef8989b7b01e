#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class RectTransform;

// A thumb stick drawn on the interface: pressing and dragging on its base moves its knob and
// feeds the merged gamepad's left stick; letting go centres it.
class OnScreenStick : public Component, public PointerHandler {
 public:
  OnScreenStick();

  // The knob that follows the thumb (a child of this element).
  Ref<RectTransform> knob;
  // How far the knob travels, as a share of the base's half width.
  float movementRange = 0.75f;

  [[nodiscard]] Vector2 value() const { return value_; }

  [[nodiscard]] bool HandlesPointer(PointerEventType type) const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
  void OnDisable() override;

 private:
  void Follow(Vector2 screen);
  void Release();

  int id_;
  int pointer_ = 0;
  bool held_ = false;
  Vector2 value_;
};

}  // namespace platform

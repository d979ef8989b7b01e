#pragma once

#include "platform/core/Component.h"
#include "platform/input/InputTypes.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

// A button drawn on the interface that holds one button of the merged gamepad down while it
// is pressed.
class OnScreenButton : public Component, public PointerHandler {
 public:
  OnScreenButton();

  GamepadButton button = GamepadButton::South;

  [[nodiscard]] bool pressed() const { return pressed_; }
  [[nodiscard]] bool HandlesPointer(PointerEventType type) const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
  void OnDisable() override;

  // Ids of on-screen sources, apart from every controller's.
  static int NextSourceId();

 private:
  int id_;
  bool pressed_ = false;
};

}  // namespace platform

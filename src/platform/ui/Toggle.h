#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// An on/off switch. A click flips it; setting it from code to a different state also raises
// onValueChanged (once per listener), the same state raises nothing. The check mark graphic
// shows while it is on.
class Toggle : public Selectable {
 public:
  Graphic* graphic = nullptr;
  Event<bool> onValueChanged;

  [[nodiscard]] bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override;
  [[nodiscard]] bool HandlesPointer(PointerEventType type) const override;
  void OnSubmit() override;

 protected:
  void OnPointerClick(PointerEventData& data) override;

 private:
  void UpdateMark();
  bool isOn_ = true;
};

}  // namespace platform

/*
 * Clicks and submits both flip the state through SetIsOn, which stores it and updates the mark
 * before raising the event, so listeners already see the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace platform {

void Toggle::Awake() {
  Selectable::Awake();
  UpdateMark();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateMark();
}

void Toggle::SetIsOn(bool on) {
  // Returning here also stops listeners that set the same value back from recursing.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateMark() {
  if (graphic) graphic->SetTint(Color(1, 1, 1, isOn_ ? 1.0f : 0.0f));
}

bool Toggle::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::PointerClick || Selectable::HandlesPointer(type);
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!isOn());
}

}  // namespace platform

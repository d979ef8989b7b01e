#include "platform/ui/Button.h"

namespace platform {

bool Button::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::PointerClick || Selectable::HandlesPointer(type);
}

void Button::OnPointerClick(PointerEventData& /*data*/) {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace platform

/*
 * Combines pointer state, event system focus and interactability into one tint and light level for
 * the target graphic. Pointer events update two flags, go on to the hooks that derived controls
 * override, and end by reapplying the tint. The tint is also reapplied in every LateUpdate,
 * because a change of focus, of the interactable switch or of a canvas group does not call back
 * into this code.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

bool Selectable::IsInteractable() const {
  return interactable && groups_.AllowsInteraction(gameObject());
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  UpdateTint();
}

void Selectable::LateUpdate() {
  UpdateTint();
}

void Selectable::OnDisable() {
  // Without this reset, a control disabled while pressed or hovered would still show that state
  // when enabled again.
  pointerInside_ = pointerDown_ = false;
  if (EventSystem* es = scene().FindSystem<EventSystem>(); es && es->selected() == this)
    es->SetSelected(nullptr);
  if (targetGraphic && transition == Transition::ColorTint) {
    targetGraphic->SetTint(Color::white());
    targetGraphic->SetHighlight(0);
  }
}

bool Selectable::isFocused() const {
  EventSystem* es = scene().FindSystem<EventSystem>();
  return es && es->selected() == this;
}

bool Selectable::ShowsFocus() const {
  EventSystem* es = scene().FindSystem<EventSystem>();
  return es && es->focusVisible() && es->selected() == this;
}

void Selectable::UpdateTint() {
  if (!targetGraphic || transition != Transition::ColorTint) return;
  Color c = colors.normalColor;
  float light = 0;
  // The order is the priority: a control both pressed and hovered gets pressedColor with light 1,
  // not 0.6.
  if (!IsInteractable()) {
    c = colors.disabledColor;
  } else if (pointerDown_) {
    c = colors.pressedColor;
    light = 1;
  } else if (ShowsFocus()) {
    c = colors.selectedColor;
    light = 1;
  } else if (pointerInside_) {
    c = colors.highlightedColor;
    light = 0.6f;
  }
  targetGraphic->SetTint(c * colors.colorMultiplier);
  targetGraphic->SetHighlight(light);
}

// Clicks and drags are dispatched below but not claimed here, so a control that needs them must
// extend this test, as Slider does for drags.
bool Selectable::HandlesPointer(PointerEventType type) const {
  switch (type) {
    case PointerEventType::PointerEnter:
    case PointerEventType::PointerExit:
    case PointerEventType::PointerDown:
    case PointerEventType::PointerUp:
      return true;
    default:
      return false;
  }
}

void Selectable::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  switch (type) {
    case PointerEventType::PointerEnter:
      pointerInside_ = true;
      break;
    case PointerEventType::PointerExit:
      pointerInside_ = false;
      break;
    case PointerEventType::PointerDown:
      // Interactability is not checked before the hooks run, so an override has to check it
      // itself.
      pointerDown_ = true;
      OnPointerDown(data);
      break;
    case PointerEventType::PointerUp:
      pointerDown_ = false;
      break;
    case PointerEventType::PointerClick:
      OnPointerClick(data);
      break;
    case PointerEventType::BeginDrag:
      OnBeginDrag(data);
      break;
    case PointerEventType::Drag:
      OnDrag(data);
      break;
    case PointerEventType::EndDrag:
      OnEndDrag(data);
      break;
  }
  UpdateTint();
}

}  // namespace platform

#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Graphic;

// The tints a control gives its target graphic in each state.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};  // holding the keyboard and gamepad focus
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

// The base of every control: the interactable switch (which every canvas group above must also
// allow), the hover and press state from the pointer, a colour tint of the target graphic for
// that state, and keyboard and gamepad focus (the selected control of the event system). The
// target graphic is also lit: 0.6 under the pointer, 1 when pressed or focused by the keyboard
// or a gamepad. A control that is not interactable still takes the pointer
// (so presses do not fall through it) but does nothing with it.
class Selectable : public Component, public PointerHandler {
 public:
  enum class Transition : std::uint8_t { None, ColorTint };

  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // a Graphic on the same object when left unset
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // Whether keyboard and gamepad focus moves can land on it.
  bool navigable = true;

  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] bool isPointerInside() const { return pointerInside_; }
  [[nodiscard]] bool isPointerDown() const { return pointerDown_; }
  // Whether it holds the focus of its scene's event system.
  [[nodiscard]] bool isFocused() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  [[nodiscard]] bool HandlesPointer(PointerEventType type) const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

  // Focus, from the event system.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnTextInput(std::string_view /*utf8*/) {}
  virtual void OnEditKey(EditKey /*key*/) {}
  // Enter or the gamepad's south button while focused.
  virtual void OnSubmit() {}
  // A focus move while focused; true when the control used it (the focus then stays).
  virtual bool OnMove(NavDirection /*direction*/) { return false; }

 protected:
  virtual void OnPointerClick(PointerEventData& /*data*/) {}
  virtual void OnPointerDown(PointerEventData& /*data*/) {}
  virtual void OnBeginDrag(PointerEventData& /*data*/) {}
  virtual void OnDrag(PointerEventData& /*data*/) {}
  virtual void OnEndDrag(PointerEventData& /*data*/) {}
  // Focused by the keyboard or a gamepad (a pointer press focuses without showing it).
  [[nodiscard]] bool ShowsFocus() const;
  // Applies the tint of the current state to the target graphic.
  void UpdateTint();

 private:
  bool pointerInside_ = false, pointerDown_ = false;
  mutable CanvasGroupChain groups_;  // asked every frame by the tint
};

}  // namespace platform

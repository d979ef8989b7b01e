/*
 * Turns the merged gamepad state into started, performed and canceled callbacks for one action.
 * Process() takes a Reading, compares it with the last one in seen_ and passes it to the button or
 * the value logic, both of which report through Raise(). A callback may switch the action's map
 * off or on, so a false result from Raise() has to end the processing of that frame.
 */
#include "platform/input/InputAction.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"

namespace platform {

template <>
Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const {
  if (!value_.isVector) {
    throw std::invalid_argument("input action '" + action_->name() +
                                "' gives a float, not a Vector2");
  }
  return value_.vector;
}

template <>
float InputAction::CallbackContext::ReadValue<float>() const {
  if (value_.isVector) {
    throw std::invalid_argument("input action '" + action_->name() +
                                "' gives a Vector2, not a float");
  }
  return value_.scalar;
}

// A stick counts by its deflection in any direction.
bool InputAction::CallbackContext::ReadValueAsButton() const {
  return value_.isVector ? value_.vector.magnitude() >= kPressPoint : value_.scalar >= kPressPoint;
}

InputAction::InputAction(InputActionMap& map, const InputActionDescription& description,
                         int bindingIndex, GamepadControl control)
    : map_(&map),
      name_(description.name),
      id_(description.id),
      type_(description.type),
      expectedControlType_(description.expectedControlType),
      initialStateCheck_(description.initialStateCheck),
      bindingIndex_(bindingIndex),
      control_(control) {}

InputValue InputAction::Rest() const {
  InputValue v;
  v.isVector = control_.isStick;
  return v;
}

InputAction::Reading InputAction::Read() const {
  Reading r;
  r.value = Rest();
  // The gamepad counts presses of buttons only, so a stick carries its own count on from the last
  // reading.
  if (control_.isStick) {
    r.presses = seen_.presses;
  } else {
    r.presses = GenericGamepad::PressCount(control_.button);
  }
  // An inactive binding reads as rest but still takes the current press count, so button presses
  // made meanwhile are not replayed when it becomes active again.
  if (!map_->asset().IsBindingActive(bindingIndex_)) {
    r.active = false;
    return r;
  }
  if (control_.isStick) {
    r.value.vector = GenericGamepad::leftStick();
    r.pressed = r.value.vector.magnitude() >= kPressPoint;
    // A stick used as a button: count the crossings of the press point ourselves.
    if (r.pressed && !seen_.pressed) ++r.presses;
  } else {
    r.pressed = GenericGamepad::IsPressed(control_.button);
    r.value.scalar = r.pressed ? 1.0f : 0.0f;
  }
  return r;
}

void InputAction::OnMapEnabled() {
  // A changed epoch tells a Raise() that is still running that its callback switched the action.
  ++epoch_;
  phase_ = InputActionPhase::Waiting;
  // The baseline for later comparisons: presses from before this point are not reported as new.
  seen_ = Read();
  pendingInitialCheck_ = initialStateCheck_;
}

void InputAction::OnMapDisabled(bool notify) {
  ++epoch_;
  bool wasInProgress = inProgress();
  pendingInitialCheck_ = false;
  if (wasInProgress && notify) {
    phase_ = InputActionPhase::Canceled;
    canceled.Invoke(CallbackContext(*this, InputActionPhase::Canceled, Rest()));
  }
  // The canceled callback may have switched the map on again, and the phase is then left alone.
  if (!map_->enabled()) phase_ = InputActionPhase::Disabled;
}

bool InputAction::Raise(InputActionPhase phase, InputValue value) {
  std::uint64_t epoch = epoch_;
  phase_ = phase;
  CallbackContext context(*this, phase, value);
  switch (phase) {
    case InputActionPhase::Started:
      started.Invoke(context);
      break;
    case InputActionPhase::Performed:
      performed.Invoke(context);
      break;
    case InputActionPhase::Canceled:
      canceled.Invoke(context);
      break;
    default:
      break;
  }
  // Switched off (or off and on again) by a callback: what was being raised no longer holds.
  if (epoch != epoch_) return false;
  // Callbacks see Canceled as the phase; only afterwards does the action wait for the next start.
  if (phase == InputActionPhase::Canceled) phase_ = InputActionPhase::Waiting;
  return true;
}

void InputAction::Process() {
  if (!enabled()) return;
  Reading now = Read();
  if (type_ == InputActionType::Button)
    ProcessButton(now);
  else
    ProcessValue(now);
}

void InputAction::ProcessButton(const Reading& now) {
  // Counting catches presses that began and ended between two frames: 5 seen before and 7 now
  // means two presses, even if the button is up.
  std::uint64_t presses = now.active ? now.presses - seen_.presses : 0;
  if (pendingInitialCheck_) {
    pendingInitialCheck_ = false;
    // A button already held when the map came on counts as pressed now.
    if (presses == 0 && now.pressed) presses = 1;
  }
  // Stored before any callback runs. If a callback re-enables the map, the fresh baseline must not
  // be overwritten by this older reading.
  seen_ = now;
  InputValue down = Rest();
  if (down.isVector)
    down.vector = now.value.vector;
  else
    down.scalar = 1.0f;

  // A new press also ends the old one: a button released and pressed again within one frame gives
  // canceled, started, performed.
  if (inProgress() && (presses > 0 || !now.pressed)) {
    if (!Raise(InputActionPhase::Canceled, Rest())) return;
  }
  // Presses over the limit are dropped, not postponed, because seen_ already holds the full count.
  presses = std::min(presses, kMaxPressesPerFrame);
  for (std::uint64_t i = 0; i < presses; ++i) {
    if (!Raise(InputActionPhase::Started, down)) return;
    if (!Raise(InputActionPhase::Performed, down)) return;
    bool last = i + 1 == presses;
    // Two presses with the button now up give started, performed, canceled twice; if it is still
    // held, the last canceled is left out and the action stays in progress.
    if (!last || !now.pressed) {
      if (!Raise(InputActionPhase::Canceled, Rest())) return;
    }
  }
}

void InputAction::ProcessValue(const Reading& now) {
  InputValue before = seen_.value;
  if (pendingInitialCheck_) {
    pendingInitialCheck_ = false;
    before = Rest();  // report a value that is already held
  }
  seen_ = now;
  // A value that is held without changing raises nothing.
  if (now.value == before) return;
  if (now.value.atRest()) {
    // A binding that turns inactive reads as rest too, so a value in progress is canceled here.
    if (inProgress()) Raise(InputActionPhase::Canceled, now.value);
    return;
  }
  if (!inProgress()) {
    if (!Raise(InputActionPhase::Started, now.value)) return;
  }
  Raise(InputActionPhase::Performed, now.value);
}

}  // namespace platform

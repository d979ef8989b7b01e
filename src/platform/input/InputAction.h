#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/input/GenericGamepad.h"
#include "platform/input/InputTypes.h"

namespace platform {

class InputActionMap;

// What a control yields: a stick's two axes or a button's 0/1.
struct InputValue {
  bool isVector = false;
  Vector2 vector;
  float scalar = 0;

  [[nodiscard]] bool atRest() const { return isVector ? vector == Vector2{} : scalar == 0.0f; }
  bool operator==(const InputValue&) const = default;
};

// A named player action with one binding and three phase events. A button is started and
// performed on press and canceled on release; a value is started when it leaves rest, performed
// on every change and canceled back at rest. Callbacks are raised by the input system in the
// input-actions phase of the frame, each inside the guard.
class InputAction {
 public:
  // What a phase callback gets: the action, the phase and the value at that moment.
  class CallbackContext {
   public:
    CallbackContext(const InputAction& action, InputActionPhase phase, InputValue value)
        : action_(&action), phase_(phase), value_(value) {}

    [[nodiscard]] const InputAction& action() const { return *action_; }
    [[nodiscard]] InputActionPhase phase() const { return phase_; }
    [[nodiscard]] bool started() const { return phase_ == InputActionPhase::Started; }
    [[nodiscard]] bool performed() const { return phase_ == InputActionPhase::Performed; }
    [[nodiscard]] bool canceled() const { return phase_ == InputActionPhase::Canceled; }
    // Vector2 for a stick, float for a button; the other type throws std::invalid_argument.
    template <class T>
    [[nodiscard]] T ReadValue() const;
    // Pressed: a button at or past its press point, a stick deflected that far.
    [[nodiscard]] bool ReadValueAsButton() const;

   private:
    const InputAction* action_;
    InputActionPhase phase_;
    InputValue value_;
  };

  static constexpr float kPressPoint = 0.5f;
  // At most this many presses between two frames are replayed as separate press cycles.
  static constexpr std::uint64_t kMaxPressesPerFrame = 8;

  InputAction(InputActionMap& map, const InputActionDescription& description, int bindingIndex,
              GamepadControl control);
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  Event<const CallbackContext&> started;
  Event<const CallbackContext&> performed;
  Event<const CallbackContext&> canceled;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& id() const { return id_; }
  [[nodiscard]] InputActionType type() const { return type_; }
  [[nodiscard]] const std::string& expectedControlType() const { return expectedControlType_; }
  [[nodiscard]] bool wantsInitialStateCheck() const { return initialStateCheck_; }
  [[nodiscard]] InputActionPhase phase() const { return phase_; }
  [[nodiscard]] bool enabled() const { return phase_ != InputActionPhase::Disabled; }
  [[nodiscard]] InputActionMap& actionMap() const { return *map_; }
  // Index of the action's binding in the asset's binding list.
  [[nodiscard]] int bindingIndex() const { return bindingIndex_; }

 private:
  friend class InputActionMap;

  struct Reading {
    InputValue value;
    bool pressed = false;
    std::uint64_t presses = 0;
    bool active = true;  // false while the asset's binding mask or device list excludes it
  };

  void OnMapEnabled();
  // Cancels an action in progress (raising canceled when notify is set).
  void OnMapDisabled(bool notify);
  void Process();
  void ProcessButton(const Reading& now);
  void ProcessValue(const Reading& now);
  [[nodiscard]] Reading Read() const;
  [[nodiscard]] InputValue Rest() const;
  // Raises one phase; false when a callback switched the map meanwhile.
  bool Raise(InputActionPhase phase, InputValue value);
  [[nodiscard]] bool inProgress() const {
    return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
  }

  InputActionMap* map_;
  std::string name_;
  std::string id_;
  InputActionType type_;
  std::string expectedControlType_;
  bool initialStateCheck_;
  int bindingIndex_;
  GamepadControl control_;

  InputActionPhase phase_ = InputActionPhase::Disabled;
  bool pendingInitialCheck_ = false;
  Reading seen_;  // what the last look found
  std::uint64_t epoch_ =
      0;  // counts switches of the map, so a raise notices one made by a callback
};

template <>
Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const;
template <>
float InputAction::CallbackContext::ReadValue<float>() const;

}  // namespace platform

#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// What an action yields: a continuous value (a stick) or a pressed/released button.
enum class InputActionType { Value, Button };

// Where an action stands. Disabled while its map is off; Waiting for input; Started and
// Performed while in progress; Canceled for the moment its canceled callbacks run.
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// The buttons of the generic gamepad, named by position (south is the bottom face button).
enum class GamepadButton {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  RightTrigger,
  Start,
};
inline constexpr std::size_t kGamepadButtonCount = 8;

// One binding of an action to a control path such as "<Gamepad>/buttonSouth". As a binding mask
// every non-empty field must match (groups: any shared group of the ';'-separated lists).
struct InputBinding {
  std::string path;
  std::string action;  // the action's name
  std::string groups;
  std::string id;

  [[nodiscard]] bool Matches(const InputBinding& binding) const;
};

// A named set of binding groups with the devices it needs. The game's asset has none.
struct InputControlScheme {
  std::string name;
  std::string bindingGroup;
};

// A device the bindings can read. There is one: the merged generic gamepad.
struct InputDevice {
  int deviceId = 0;
  std::string name;
  std::string layout;  // what "<...>" in a binding path names
};

// The fixed description an asset is built from.
struct InputActionDescription {
  std::string name;
  InputActionType type = InputActionType::Button;
  std::string expectedControlType;
  bool initialStateCheck = false;
  std::string binding;  // control path; every action has exactly one
  std::string id;       // optional identifier that FindAction also accepts
};

struct InputActionMapDescription {
  std::string name;
  std::vector<InputActionDescription> actions;
  std::string id;
};

struct InputActionAssetDescription {
  std::string name;
  std::vector<InputActionMapDescription> maps;
};

}  // namespace platform

#pragma once

#include <bitset>
#include <span>

#include "platform/core/Math.h"
#include "platform/input/InputTypes.h"
#include "platform/input/Keyboard.h"

namespace platform {

// The desktop keyboard laid out as a gamepad: arrows or WASD push the stick fully in their
// direction (diagonals normalised), and a few keys under the left hand act as the buttons.
// docs/controls.md shows the same table for players.
class KeyboardPad {
 public:
  struct ButtonKey {
    Key key;
    GamepadButton button;
  };
  struct State {
    Vector2 stick;
    std::bitset<kGamepadButtonCount> buttons;
  };

  [[nodiscard]] static std::span<const ButtonKey> buttonKeys();
  // The pad as the keyboard's current keys make it.
  [[nodiscard]] static State Read();
};

}  // namespace platform

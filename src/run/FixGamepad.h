#pragma once

#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
}

namespace quorvel {

// The two placements of one on-screen control: where it sits and how big it is with a gamepad
// connected, and with touch only.
struct FixGamepad {
  platform::Ref<platform::RectTransform> touchButton;
  float gamepadXCord = 0;
  float gamepadYCord = 0;
  float gamepadXSize = 0;
  float gamepadYSize = 0;
  float touchXCord = 0;
  float touchYCord = 0;
  float touchXSize = 0;
  float touchYSize = 0;

  // Moves and resizes the control to its gamepad placement.
  void GamepadConnected();
  // Moves and resizes the control to its touch placement.
  void TouchOnly();
};

}  // namespace quorvel

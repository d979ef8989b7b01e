#include "run/GamepadDetector.h"

#include "platform/core/GameObject.h"
#include "platform/input/GenericGamepad.h"

namespace quorvel {

void GamepadDetector::ManualForceGamepad() {
  ApplyGamepadLayout();
}

void GamepadDetector::ManualForceTouchButtons() {
  ApplyTouchLayout();
}

void GamepadDetector::Awake() {
  StartRoutine(Poll());
}

void GamepadDetector::ApplyGamepadLayout() {
  for (auto& button : touchButtons) button->SetActive(false);
  for (auto& fix : fixes) fix.GamepadConnected();
}

void GamepadDetector::ApplyTouchLayout() {
  for (auto& button : touchButtons) button->SetActive(true);
  for (auto& fix : fixes) fix.TouchOnly();
}

platform::Routine GamepadDetector::Poll() {
  for (;;) {
    const int count = platform::GenericGamepad::joystickCount();
    if (connected && count == 0) {
      connected = false;
      ApplyTouchLayout();
    } else if (!connected && count > 0) {
      connected = true;
      ApplyGamepadLayout();
    }
    co_await platform::Seconds{kPollInterval};
  }
}

}  // namespace quorvel

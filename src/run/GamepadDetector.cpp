/*
 * Picks the control layout from the number of controllers present. The timed poll and the
 * per-frame keyboard check share one pass, which acts only when that number moves between zero and
 * above zero. A forced layout therefore stays until the next such change.
 */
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

void GamepadDetector::Update() {
  if (platform::GenericGamepad::keyboardDriving() != keyboardSeen_) Pass();
}

void GamepadDetector::Pass() {
  keyboardSeen_ = platform::GenericGamepad::keyboardDriving();
  // One joystick plus a driving keyboard makes 2; losing either leaves 1, so the layout stays.
  const int count = platform::GenericGamepad::joystickCount() + (keyboardSeen_ ? 1 : 0);
  if (connected && count == 0) {
    connected = false;
    ApplyTouchLayout();
  } else if (!connected && count > 0) {
    connected = true;
    ApplyGamepadLayout();
  }
}

platform::Routine GamepadDetector::Poll() {
  for (;;) {
    Pass();
    co_await platform::Seconds{kPollInterval};
  }
}

}  // namespace quorvel

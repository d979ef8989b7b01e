#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/FixGamepad.h"

namespace platform {
class GameObject;
}

namespace quorvel {

// Switches the on-screen controls between the touch layout and the gamepad layout: a poll looks
// at the connected game controllers once a second and changes the layout when one arrives or the
// last one leaves. The settings screen can also force either layout.
class GamepadDetector : public platform::Component {
 public:
  static constexpr float kPollInterval = 1.0f;

  // The last change the poll saw was a connection.
  bool connected = false;
  // The touch controls that the gamepad layout hides.
  std::vector<platform::Ref<platform::GameObject>> touchButtons;
  std::vector<FixGamepad> fixes;

  // Gamepad layout now, without touching `connected`.
  void ManualForceGamepad();
  // Touch layout now, without touching `connected`.
  void ManualForceTouchButtons();

  void Awake() override;

 private:
  void ApplyGamepadLayout();
  void ApplyTouchLayout();
  // Runs its first pass at once, then one pass per second of game time.
  platform::Routine Poll();
};

}  // namespace quorvel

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
// last one leaves. A keyboard that drives the ship counts as one more controller, noticed in the
// frame it takes over or hands back (a touch or click on the field). The settings screen can
// also force either layout.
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
  void Update() override;

 private:
  void ApplyGamepadLayout();
  void ApplyTouchLayout();
  // One look at the controllers: the layout changes only when the connection does.
  void Pass();
  // Runs its first pass at once, then one pass per second of game time.
  platform::Routine Poll();

  bool keyboardSeen_ = false;  // the keyboard's part in the last pass
};

}  // namespace quorvel

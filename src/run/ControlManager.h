#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/ButtonAlpha.h"

namespace platform {
class GameObject;
}

namespace quorvel {

class GamepadDetector;
class PlayerRotation;
class PlayerShoot;

// The control settings: applies the stored layout, steering and fire choices at every
// activation and a new choice at once when the player picks it, lighting the chosen option.
class ControlManager : public platform::Component {
 public:
  // The highlight entries of controlType for each option.
  static constexpr int kTouchTurnAutomatic = 2;
  static constexpr int kTouchTurnManual = 3;
  static constexpr int kFireAutomatic = 4;
  static constexpr int kFireManual = 5;

  platform::Ref<platform::GameObject> trustButton;
  ButtonAlpha buttonsAlphas;
  platform::Ref<PlayerShoot> playerShoot;
  platform::Ref<PlayerRotation> playerRotation;
  platform::Ref<GamepadDetector> deviceDetector;

  // The option buttons: each stores its choice, and all but the joystick type apply it.
  void SaveGamepadTurn(int selected);
  void SaveJoytickTurn(int selected);
  void SaveFireType(int selected);
  void SaveJoystickType(int selected);

  void OnEnable() override;

 private:
  void ApplyGamepadTurn();
  void ApplyTouchTurn();
  void ApplyFireType();
  // Lights one highlight in its own colour and clears the other of the pair to that colour.
  void Light(int lit, int cleared);
};

}  // namespace quorvel

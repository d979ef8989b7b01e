#pragma once

#include <vector>

namespace platform {
class Button;
class GameObject;
class Scene;
class Transform;
}  // namespace platform

namespace quorvel {

class ControlManager;
class SizeManager;

// What BuildControlSettings made. The caller still wires the run's parts:
// controls->trustButton, playerShoot, playerRotation and deviceDetector, and
// sizes->gameplayButtonsTransform and ButtonsTransform (the on-screen stick and buttons).
struct ControlSettingsScreen {
  platform::GameObject* panel = nullptr;
  ControlManager* controls = nullptr;
  SizeManager* sizes = nullptr;
  // Option buttons in pairs (value 0, value 1): layout, stick steering, fire, stick type.
  std::vector<platform::Button*> layoutButtons;
  std::vector<platform::Button*> steeringButtons;
  std::vector<platform::Button*> fireButtons;
  std::vector<platform::Button*> stickTypeButtons;
  // Minus and plus of the stick size, then of the button size.
  std::vector<platform::Button*> stickSizeButtons;
  std::vector<platform::Button*> buttonSizeButtons;
};

// Builds the control settings panel under `parent` (shown; hide it as the menu needs) with its
// option buttons, highlight bars and size rows bound to a ControlManager and a SizeManager that
// sit on their own always-active object, so the stored choices are applied at scene load.
ControlSettingsScreen BuildControlSettings(platform::Scene& scene, platform::Transform& parent);

}  // namespace quorvel

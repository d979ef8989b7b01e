#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputTypes.h"
#include "run/FixGamepad.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Scene;
class Transform;
}  // namespace platform

namespace quorvel {

// One on-screen power-up button: it holds its power-up's gamepad button down while pressed and
// shows the power-up's icon inside a ring that its meter fills.
struct PowerUpButton {
  platform::GameObject* object = nullptr;
  platform::Image* ring = nullptr;   // the frame: ready and spent looks
  platform::Image* meter = nullptr;  // radial fill, the charge
  platform::Image* icon = nullptr;
};

// The heads-up display's on-screen controls as BuildOnScreenControls made them. Each control's
// visibility has one owner: the gamepad detector shows and hides `touchButtons` (the stick, the
// fire button and the thrust button's holder), the control settings show and hide the thrust
// button inside its holder, the profile shows a power-up button once the power-up is bought.
// The hyperspace and power-up buttons carry the meters, so they stay in both layouts and only
// move (`fixes`).
struct OnScreenControls {
  platform::RectTransform* stick = nullptr;
  platform::GameObject* fire = nullptr;
  platform::GameObject* thrustHolder = nullptr;
  platform::GameObject* thrust = nullptr;
  PowerUpButton hyperspace, magnet, shield, singularity, seismic;
  std::vector<platform::GameObject*> touchButtons;
  std::vector<FixGamepad> fixes;
  // Scaled by the size settings: the stick alone, and every button.
  std::vector<platform::RectTransform*> buttonRects;
};

// Where an on-screen control sits: its centre from its screen corner and its size, in canvas
// units of the 1920×1080 reference.
struct ControlPlace {
  platform::Vector2 anchor;  // the corner it keeps to
  platform::Vector2 at;      // its centre, from that corner
  float size = 0;
};

// The layouts, for the layout test and the builder. Every control is placed for its largest
// size setting (stick 1.4, buttons 1.4) so none overlaps another or the rest of the display.
struct ControlLayout {
  ControlPlace stick, fire, thrust;
  // Touch and gamepad placements of the hyperspace, magnet, shield, singularity and seismic
  // buttons, in that order.
  ControlPlace touch[5], gamepad[5];
};
[[nodiscard]] const ControlLayout& OnScreenControlLayout();

// One power-up button under `parent`: a ring with the meter and the icon, holding `button`.
PowerUpButton BuildPowerUpButton(platform::Scene& scene, platform::Transform& parent,
                                 const char* name, const ControlPlace& place,
                                 platform::GamepadButton button, const char* icon);

// Builds the stick and the buttons under `hud`, the power-up buttons hidden until bought.
OnScreenControls BuildOnScreenControls(platform::Scene& scene, platform::Transform& hud);

}  // namespace quorvel

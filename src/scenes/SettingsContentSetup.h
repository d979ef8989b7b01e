#pragma once

namespace platform {
class Button;
class Camera;
class GameObject;
class Scene;
class Toggle;
class Transform;
}  // namespace platform

namespace quorvel {

class AudioManager;
class CameraSettings;
class HelpScript;
class SaveManager;
class SettingsManager;
class TooltipManager;
struct Background;
struct ControlSettingsScreen;

// What the settings page needs of the rest of "MainGame".
struct SettingsContentLinks {
  platform::Camera* camera = nullptr;           // the game camera the zoom drives
  platform::Transform* seekerHolder = nullptr;  // where the pool keeps the seekers
  const Background* background = nullptr;
  ControlSettingsScreen* controls = nullptr;  // its panel opens from CONTROLS; tooltips join it
  // An existing CONTROLS button (already opening the panel) to place in the bottom row; without
  // one the page makes its own.
  platform::GameObject* controlsButton = nullptr;
};

// What BuildSettingsContent made.
struct SettingsContent {
  platform::GameObject* root = nullptr;  // the page's content under the parent
  AudioManager* audio = nullptr;
  CameraSettings* zoom = nullptr;
  SettingsManager* look = nullptr;
  HelpScript* help = nullptr;
  TooltipManager* tooltips = nullptr;
  platform::Toggle* swipeToggle = nullptr;  // the "Swipe" setting's toggle
  platform::Button* controlsButton = nullptr;
  platform::Button* helpButton = nullptr;
  platform::Button* resetButton = nullptr;
  platform::GameObject* resetConfirm = nullptr;  // the reset's confirm box, hidden
  platform::GameObject* helpOverlay = nullptr;
};

// Builds the settings page into `page`: the three volume sliders, the zoom slider, the nebula
// dropdown, the star-layer slider, the swipe toggle, CONTROLS, HELP (with its touch-help
// overlay) and RESET SETTINGS behind a confirm box. The settings components sit on objects of
// their own, so they act at the scene's start whether the page shows or not. Call
// BindSettingsListeners when the page is entered. The swipe toggle is left to its caller.
SettingsContent BuildSettingsContent(platform::Scene& scene, platform::Transform& page,
                                     const SettingsContentLinks& links);

// Adds the sliders' and the dropdown's listeners (each call adds one more of each, which
// changes nothing visible).
void BindSettingsListeners(const SettingsContent& page);

}  // namespace quorvel

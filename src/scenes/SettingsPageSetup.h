#pragma once

namespace platform {
class GameObject;
class RectTransform;
class Scene;
}  // namespace platform

namespace quorvel {

struct MenuPages;
class SwipeDisabler;

// What the settings page is given from the rest of the menu.
struct SettingsPageLinks {
  platform::GameObject* controlsButton = nullptr;  // opens the control settings panel
  const MenuPages* menu = nullptr;                 // its page backgrounds follow the swipe toggle
};

// What BuildSettingsPage made.
struct SettingsPage {
  SwipeDisabler* swipe = nullptr;
};

// Fills page 3 of the menu: the CONTROLS button and the swipe toggle. Further settings rows go
// here, placed inside `page` (a stretched rectangle the width of the screen).
SettingsPage BuildSettingsPage(platform::Scene& scene, platform::RectTransform& page,
                               const SettingsPageLinks& links);

}  // namespace quorvel

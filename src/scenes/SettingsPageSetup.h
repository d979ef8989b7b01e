#pragma once

#include "scenes/SettingsContentSetup.h"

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
  SettingsContentLinks content;                    // what the settings rows drive
};

// What BuildSettingsPage made.
struct SettingsPage {
  SwipeDisabler* swipe = nullptr;
  SettingsContent content;
};

// Fills page 3 of the menu with the settings rows (volumes, zoom, nebula, star layer, swipe
// toggle) and CONTROLS, HELP and RESET; the rows' listeners are added each time the page is
// entered.
SettingsPage BuildSettingsPage(platform::Scene& scene, platform::RectTransform& page,
                               const SettingsPageLinks& links);

}  // namespace quorvel

#pragma once

namespace platform {
class Camera;
class GameObject;
class Scene;
}  // namespace platform

namespace quorvel {

class ObjectPooler;
class SaveManager;
struct ControlSettingsScreen;
struct RunScreens;

// What the menu of "MainGame" needs of the rest of the scene.
struct MenuLookLinks {
  platform::Camera* camera = nullptr;
  ObjectPooler* pooler = nullptr;  // the seekers' container is looked up in it
  SaveManager* profile = nullptr;
  RunScreens* screens = nullptr;
  ControlSettingsScreen* controls = nullptr;
  platform::GameObject* pauseButton = nullptr;  // the heads-up display's: out of focus moves
};

// The menu's own parts of "MainGame": the field's nebula and star layer, the opening curtain and
// zoom, the star counter, the G-revealed line, and the settings page behind a SETTINGS button of
// the main menu (its listeners are added each time it opens).
void BuildMenuLook(platform::Scene& scene, const MenuLookLinks& links);

}  // namespace quorvel

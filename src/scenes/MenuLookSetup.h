#pragma once

#include "scenes/BackgroundSetup.h"

namespace platform {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace platform

namespace quorvel {

class ObjectPooler;
class SaveManager;
struct MenuPages;

// What the menu's look needs of the rest of "MainGame".
struct MenuLookLinks {
  platform::Camera* camera = nullptr;           // the opening zoom widens it
  SaveManager* profile = nullptr;               // the star counter shows its total
  const MenuPages* pages = nullptr;             // the star total and the play page
  platform::GameObject* pauseButton = nullptr;  // the heads-up display's: out of focus moves
};

// What BuildMenuLook made.
struct MenuLook {
  Background background;
};

// The menu's look in "MainGame": the field's nebula and star layer behind everything, the
// opening curtain and zoom, the star counter of the play page and its G-revealed line.
MenuLook BuildMenuLook(platform::Scene& scene, const MenuLookLinks& links);

// Where the pool keeps the seekers, or nullptr.
platform::Transform* SeekerHolder(ObjectPooler& pooler);

}  // namespace quorvel

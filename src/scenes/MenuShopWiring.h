#pragma once

#include "scenes/MenuSetup.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace quorvel {

class ObjectPooler;
class SaveManager;
class ScoreManager;
struct ControlSettingsScreen;
struct Hud;
struct PowerUps;
struct RunScreens;
struct Ship;

// The main menu's five pages over the menu canvas (settings on page 3, the shop on page 4), the
// menu's look (the field's nebula and star layer, the opening curtain and zoom, the star
// counter), the ship's skins and colour sets over everything that wears them, and the ambiance
// over the scene's post-processing volume. The control settings panel is kept above the pages
// and its tooltips join it. The pages come back for the online panels.
MenuPages WireMenuAndShop(platform::Scene& scene, const Ship& ship, const Hud& hud,
                          const RunScreens& screens, SaveManager& profile, ScoreManager& score,
                          const PowerUps& powerUps, ObjectPooler& pooler,
                          ControlSettingsScreen& controls);

}  // namespace quorvel

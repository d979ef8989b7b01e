#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace quorvel {

class ObjectPooler;
class SaveManager;
class ScoreManager;
struct Hud;
struct PowerUps;
struct RunScreens;
struct Ship;

// The main menu's five pages over the menu canvas (settings on page 3, the shop on page 4), the
// ship's skins and colour sets over everything that wears them, and the ambiance over the
// scene's post-processing volume. `controlsPanel` is kept above the pages.
void WireMenuAndShop(platform::Scene& scene, const Ship& ship, const Hud& hud,
                     const RunScreens& screens, SaveManager& profile, ScoreManager& score,
                     const PowerUps& powerUps, ObjectPooler& pooler,
                     platform::GameObject& controlsPanel);

}  // namespace quorvel

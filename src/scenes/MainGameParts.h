#pragma once

#include <memory>
#include <vector>

#include "scenes/ControlSettingsSetup.h"
#include "scenes/HudControls.h"

namespace platform {
class CanvasGroup;
class CircleCollider2D;
class GameObject;
class Image;
class Material;
class ParticleSystem;
class RectTransform;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
class Text;
}  // namespace platform

namespace quorvel {

class GameManager;
class ObjectPooler;
class PlayerHealth;
class PlayerHyperspace;
class PlayerRotation;
class PlayerShoot;
class PlayerSpeed;
class SaveManager;
class ScoreManager;
struct PowerUps;
struct RunScreens;
struct WaveSpawner;

// The pieces "MainGame" is built from, for the scene and for tests that build part of it. The
// scene uses the default values; a test changes the ones it needs before building.
struct MainGameValues {
  int live = 3;                // lives at the start of a run
  int lifeIcons = 5;           // life icons on the heads-up display
  int memento = 1;             // the multiplier at the start
  int firstThreshold = 10000;  // points of the first extra life
  int thresholdIncrement = 10000;
  float doubleDuration = 10.0f;  // seconds of double shot
  float gainFade = 1.0f;         // seconds the points gained stay shown
  float boardFade = 0.8f;        // the game-over board's fade in
  float screenFade = 0.35f;      // menu, heads-up display and game-over screen fades
  float curtainFade = 0.5f;      // the black curtain of a restart or a return to the menu
};

// What BuildShip made: the ship "Player" with its parts.
struct Ship {
  platform::GameObject* root = nullptr;
  platform::Rigidbody2D* rb = nullptr;
  platform::CircleCollider2D* collider = nullptr;  // what the hazards touch
  platform::SpriteRenderer* hull = nullptr;
  platform::SpriteRenderer* flame = nullptr;
  platform::ParticleSystem* explosion = nullptr;
  PlayerRotation* rotation = nullptr;
  PlayerSpeed* speed = nullptr;
  PlayerShoot* shoot = nullptr;
  PlayerHyperspace* hyperspace = nullptr;
  PlayerHealth* health = nullptr;
  platform::GameObject* shield = nullptr;  // tagged "Shied", off until the shield power-up
};

// What BuildHud made: the heads-up display canvas "HUD", hidden until a run starts.
struct Hud {
  platform::GameObject* root = nullptr;
  platform::CanvasGroup* group = nullptr;
  platform::Text* score = nullptr;
  platform::Text* gain = nullptr;
  platform::Text* multiplier = nullptr;
  platform::Text* wave = nullptr;
  std::vector<platform::GameObject*> lives;
  platform::Image* doubleMeter = nullptr;
  platform::GameObject* doubleHolder = nullptr;
  platform::GameObject* pauseButton = nullptr;
  platform::CanvasGroup* pauseGroup = nullptr;  // locked while a seismic charge is out
  // The stick and the buttons: each with one owner of its visibility, sized by the settings.
  OnScreenControls controls;
};

// The main camera over the field, with the post-processing volume.
platform::GameObject& BuildCamera(platform::Scene& scene);

// The scene's services: the camera with its shake, the sound player, the settings reader, the
// achievements and the progress keepers. Returns the profile.
SaveManager& BuildServices(platform::Scene& scene);

// The pool with a group per kind of pooled object: the ship's bullets, the hazards, the UFOs and
// their bullets, the pick-ups, the boss's bullets and the magnet rings. The templates must be
// registered (RegisterMainGameTemplates).
ObjectPooler& BuildPool(platform::Scene& scene);

// The ship with its movement, gun, jump, lives and shield, wired to the profile.
Ship BuildShip(platform::Scene& scene, SaveManager& profile, const MainGameValues& values = {});

// The heads-up display with its texts, life icons, meters, pause control, on-screen controls and
// the profile's power-up buttons (hidden until bought).
Hud BuildHud(platform::Scene& scene, SaveManager& profile, const MainGameValues& values = {});

// The multiplier and the score keeper on `run`, wired to the ship and the display; the score
// keeper's `bossOne` is left to the caller.
ScoreManager& WireScore(platform::GameObject& run, const Ship& ship, const Hud& hud,
                        SaveManager& profile, const MainGameValues& values = {});

// The game-over board "Game Over Manager", built inactive: the ship's last death switches it on.
platform::GameObject& WireGameOverBoard(platform::Scene& scene, ScoreManager& score,
                                        SaveManager& profile, const Ship& ship, const Hud& hud,
                                        const RunScreens& screens,
                                        const MainGameValues& values = {});

// The run manager on `run`: the screens it fades between, the curtains and the pause.
GameManager& WireGameManager(platform::GameObject& run, platform::GameObject& board,
                             SaveManager& profile, const Hud& hud, const RunScreens& screens,
                             const MainGameValues& values = {});

// The five power-ups with their meters on their on-screen buttons.
PowerUps WirePowerUps(platform::Scene& scene, const Ship& ship, const Hud& hud,
                      SaveManager& profile);

// Control settings behind the menu's CONTROLS button: the layout follows a connected gamepad and
// the stored choices apply at load; the panel's BACK button closes it. Returns the panel and its
// option buttons.
ControlSettingsScreen WireControlSettings(platform::Scene& scene, const Ship& ship, const Hud& hud,
                                          const RunScreens& screens);

// The buttons of the menu, the pause control and the board. The field waits behind the menu;
// the start button brings in the ship and the waves.
void WireButtons(GameManager& game, const Ship& ship, const WaveSpawner& waves, const Hud& hud,
                 const RunScreens& screens);

}  // namespace quorvel

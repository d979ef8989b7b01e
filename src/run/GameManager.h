#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/CanvasFader.h"
#include "services/Gamepad.h"

namespace quorvel {

class SaveManager;

// The run manager of "MainGame": the run state, the hand-over from the menu to the heads-up
// display, the pause toggle, the game-over screens and the curtains that reload the scene.
class GameManager : public platform::Component {
 public:
  enum class GameState { Playing = 0, Paused = 1, GameOver = 2 };

  // The entries of canvasFader.
  static constexpr int kMenuScreen = 0;  // the main menu, also the pause screen
  static constexpr int kHudScreen = 1;
  static constexpr int kGameOverScreen = 2;

  static inline platform::InstanceSlot<GameManager> Instance;

  platform::Ref<platform::CanvasGroup> arcadeCanvas;  // the main menu, locked when a run starts
  platform::Ref<platform::GameObject> resumeButton;
  platform::Ref<platform::GameObject> blackBackground;
  std::vector<CanvasFader> canvasFader;  // menu, heads-up display, game over
  platform::Ref<platform::GameObject> gameoverObject;
  platform::Ref<platform::CanvasGroup> saveLoadGroup;  // locked while paused
  GameState gameState = GameState::Playing;
  platform::Ref<platform::Text> waveText;
  platform::Ref<SaveManager> save;                      // the profile, saved at every toggle
  platform::Ref<platform::Image> blackBackgroundImg;    // the restart curtain
  float fadeDuration = 0;                               // both curtains, seconds of real time
  platform::Ref<platform::CanvasGroup> menuCanvas;      // locked by the restart
  platform::Ref<platform::Image> blackBackgroundImgg;   // the curtain of the return to the menu
  platform::Ref<platform::CanvasGroup> gameOverCanvas;  // locked by the return to the menu
  Gamepad gamepad;
  bool smallPause = false;  // the pause toggle is armed

  // Starts a run: the menu gives way to the heads-up display.
  void StartQuorvel();
  // Arms the pause toggle for the rest of the scene's life.
  void SmallPause() { smallPause = true; }
  // The pause toggle: pauses or resumes, and saves the profile either way.
  void GameStatus();
  // Ends the run on screen: the game-over screen replaces the menu and the display.
  void GameOver();
  // Marks the run over without touching any screen.
  void TriggerExit() { gameState = GameState::GameOver; }
  // Black curtain, then a reload of "MainGame".
  void RestartGame();
  // The same curtain from the game-over panel, back to the main menu.
  void MainMenu();
  // Shows the wave number on the heads-up display.
  void WaveIndicator(int _wave);
  [[nodiscard]] GameState GetGameState() const { return gameState; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fade(int screen, bool in);
  platform::Routine Curtain(platform::Ref<platform::Image> curtain,
                            platform::Ref<platform::CanvasGroup> locked);
};

}  // namespace quorvel

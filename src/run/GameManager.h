#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace quorvel {

class SaveManager;

// The run manager of "MainGame": the run state, the hand-over from the menu to the heads-up
// display, the pause toggle, the game-over screens and the curtains that reload the scene.
class GameManager : public platform::Component {
 public:
  enum class GameState { Playing = 0, Paused = 1, GameOver = 2 };

  static inline platform::InstanceSlot<GameManager> Instance;

  platform::Ref<platform::GameObject> resumeButton;
  platform::Ref<platform::GameObject> blackBackground;
  platform::Ref<platform::GameObject> gameoverObject;
  GameState gameState = GameState::Playing;
  platform::Ref<SaveManager> save;  // the profile, saved at every toggle
  bool smallPause = false;          // the pause toggle is armed

  // Starts a run: the menu gives way to the heads-up display.
  void StartQuorvel();
  // Arms the pause toggle for the rest of the scene's life.
  void SmallPause() { smallPause = true; }
  // The pause toggle: pauses or resumes, and saves the profile either way.
  void GameStatus();
  void GameOver();
  // Marks the run over without touching any screen.
  void TriggerExit() { gameState = GameState::GameOver; }
  void RestartGame();
  void MainMenu();
  [[nodiscard]] GameState GetGameState() const { return gameState; }

  void Awake() override;
};

}  // namespace quorvel

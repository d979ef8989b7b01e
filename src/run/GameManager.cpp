#include "run/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "progress/SaveManager.h"

namespace quorvel {

using platform::Time;

void GameManager::Awake() {
  Instance.Set(this);
  // The time scale outlives scene loads: a reload made from the pause screen must not start
  // frozen.
  Time::SetTimeScale(1);
}

void GameManager::StartQuorvel() {}

void GameManager::GameStatus() {
  if (!smallPause) return;
  resumeButton->SetActive(true);
  blackBackground->SetActive(true);
  save->ManualSave();
  switch (gameState) {
    case GameState::GameOver:
      break;
    case GameState::Playing:
      gameState = GameState::Paused;
      Time::SetTimeScale(0);
      break;
    case GameState::Paused:
      gameState = GameState::Playing;
      Time::SetTimeScale(1);
      break;
  }
}

void GameManager::GameOver() {
  gameState = GameState::GameOver;
  gameoverObject->SetActive(true);
}

void GameManager::RestartGame() {}

void GameManager::MainMenu() {}

}  // namespace quorvel

#include "run/GameManager.h"

#include <algorithm>
#include <string>

#include "assets/SoundNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "progress/DataPersistenceManager.h"
#include "progress/SaveManager.h"
#include "services/AudioAlchemist.h"

namespace quorvel {

using platform::Time;

void GameManager::Awake() {
  Instance.Set(this);
  // The time scale outlives scene loads: a reload made from the pause screen must not start
  // frozen.
  Time::SetTimeScale(1);
  gamepad.GUI().Pause().performed.AddListener(
      [this](const Gamepad::CallbackContext&) { GameStatus(); });
}

void GameManager::OnEnable() {
  gamepad.Enable();
}

void GameManager::OnDisable() {
  gamepad.Disable();
}

void GameManager::Fade(int screen, bool in) {
  StartRoutine(platform::At(canvasFader, screen).FadeRoutine(in));
}

// A run starts with time running, whatever froze it in the menu (the shop's freeze key).
void GameManager::StartQuorvel() {
  Time::SetTimeScale(1);
  arcadeCanvas->interactable = false;
  Fade(kMenuScreen, false);
  Fade(kHudScreen, true);
}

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
      Fade(kMenuScreen, true);
      Fade(kHudScreen, false);
      saveLoadGroup->interactable = false;
      break;
    case GameState::Paused:
      gameState = GameState::Playing;
      Time::SetTimeScale(1);
      Fade(kMenuScreen, false);
      Fade(kHudScreen, true);
      saveLoadGroup->interactable = true;
      break;
  }
}

void GameManager::GameOver() {
  gameState = GameState::GameOver;
  gameoverObject->SetActive(true);
  Fade(kMenuScreen, false);
  Fade(kHudScreen, false);
  Fade(kGameOverScreen, true);
}

void GameManager::RestartGame() {
  StartRoutine(Curtain(blackBackgroundImg, menuCanvas));
  AudioAlchemist::Instance.Call(&AudioAlchemist::StopSound, SoundNames::kGameplay);
}

void GameManager::MainMenu() {
  StartRoutine(Curtain(blackBackgroundImgg, gameOverCanvas));
  AudioAlchemist::Instance.Call(&AudioAlchemist::StopSound, SoundNames::kGameplay);
}

void GameManager::WaveIndicator(int _wave) {
  waveText->text = std::to_string(_wave);
}

// Darkens the curtain over fadeDuration seconds of real time, then reloads the scene; the
// reload rebuilds the whole run and shows the main menu.
platform::Routine GameManager::Curtain(platform::Ref<platform::Image> curtain,
                                       platform::Ref<platform::CanvasGroup> locked) {
  float elapsed = 0;
  platform::Color color = curtain->color;
  locked->interactable = false;
  while (elapsed < fadeDuration) {
    elapsed += Time::unscaledDeltaTime();
    color.a = std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
    curtain->color = color;
    if (elapsed >= fadeDuration) break;
    co_await platform::NextFrame{};
  }
  color.a = 1;
  curtain->color = color;
  platform::SceneManager::LoadScene(std::string(DataPersistenceManager::kMainGameScene));
}

}  // namespace quorvel

#include "run/GameOverManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Time.h"
#include "progress/SaveManager.h"
#include "run/SaturatingMath.h"
#include "run/ScoreManager.h"

namespace quorvel {

void GameOverManager::Start() {
  gameplayCanvas->SetActive(false);
  pauseCanvas->SetActive(false);
  gameOverCanvas->SetActive(true);
  const int score = scoreManager->GetScore();
  const int stars = scoreManager->GetStars();
  scoreText->text = std::to_string(score);
  starsText->text = std::to_string(stars);
  // Each star of the run counts one point more here, on top of what its pick-up scored.
  finalScore = SaturatingAdd(score, stars);
  totalScoreText->text = std::to_string(finalScore);
  saveManager->NewHighScore(finalScore);  // kept only when strictly greater
  saveManager->ManualSave();
  StartRoutine(FadeIn());
}

platform::Routine GameOverManager::FadeIn() {
  float elapsed = 0;
  while (elapsed < fadeTime) {
    elapsed += platform::Time::deltaTime();
    canvasGroup->alpha = std::clamp(elapsed / fadeTime, 0.0f, 1.0f);
    if (elapsed >= fadeTime) break;
    co_await platform::NextFrame{};
  }
  canvasGroup->alpha = 1;
}

}  // namespace quorvel

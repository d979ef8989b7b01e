#include "run/ScoreManager.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

#include "platform/core/Time.h"
#include "progress/SaveManager.h"
#include "run/BonusManager.h"
#include "run/PlayerHealth.h"
#include "run/SaturatingMath.h"

namespace quorvel {

void ScoreManager::Awake() {
  Instance.Set(this);
}

void ScoreManager::UpdateScore(int _score) {
  const int gain = SaturatingMultiply(_score, bonus->GetMemento());
  score = SaturatingAdd(score, gain);
  // Both texts are rewritten in their own buffers: a gain builds no new strings.
  char digits[16];
  scoreText->text.assign(digits, std::to_chars(digits, std::end(digits), score).ptr);
  if (scoreFeedbacks) scoreFeedbacks->Play();
  StopAllRoutines();  // a running gain-text fade ends where it stands
  scoreEffector->color.a = 1;
  StartRoutine(GainTextFade());
  std::string& gainText = scoreEffector->text;
  gainText.assign(kGainTextBefore);
  gainText.append(digits, std::to_chars(digits, std::end(digits), gain).ptr);
  gainText.append(kGainTextAfter);
  // One life per gain at most, however many thresholds it passes.
  if (score >= currentThreshold) {
    currentThreshold = SaturatingAdd(currentThreshold, thresholdIncrement);
    health->NewLife();
  }
  if (score > kBossOneScore && !bossOneUnlocked) {
    bossOneUnlocked = true;
    bossOne->SetActive(true);
  }
}

void ScoreManager::StarsPerRound() {
  stars = SaturatingAdd(stars, 1);
  saveManager->UpdateStars();
}

// Fades the gain text out on scaled time, so it stays visible while the game is paused.
platform::Routine ScoreManager::GainTextFade() {
  scoreEffector->color.a = 1;
  float elapsed = 0;
  while (elapsed < fadeRoutine) {
    elapsed += platform::Time::deltaTime();
    scoreEffector->color.a = 1 - std::clamp(elapsed / fadeRoutine, 0.0f, 1.0f);
    if (elapsed >= fadeRoutine) break;
    co_await platform::NextFrame{};
  }
  scoreEffector->color.a = 0;
}

}  // namespace quorvel

#include "run/ScoreManager.h"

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
  if (scoreFeedbacks) scoreFeedbacks->Play();
  StopAllRoutines();  // a running gain-text fade ends where it stands
  StartRoutine(GainTextFade());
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

platform::Routine ScoreManager::GainTextFade() {
  float elapsed = 0;
  while (elapsed < fadeRoutine) {
    elapsed += platform::Time::deltaTime();
    if (elapsed >= fadeRoutine) break;
    co_await platform::NextFrame{};
  }
}

}  // namespace quorvel

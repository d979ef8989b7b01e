#include "run/BonusManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Time.h"
#include "services/AchievementIds.h"
#include "services/TrophyManager.h"

namespace quorvel {

void BonusManager::Awake() {
  Instance.Set(this);
}

void BonusManager::ResetMemento() {
  memento = 1;
}

void BonusManager::IncreaseMemento() {
  ps->Play();
  memento += 1;
  if (memento >= kMementoAchievementAt) {
    TrophyManager::Instance.Call(&TrophyManager::UnlockTrophy,
                                 std::string(AchievementIds::achievement_memento));
  }
}

void BonusManager::TriggerDouble() {
  StopAllRoutines();  // a running double shot is abandoned where it stands
  TrophyManager::Instance.Call(&TrophyManager::UnlockTrophy,
                               std::string(AchievementIds::achievement_more_mess_same_aim));
  StartRoutine(DoubleShot());
}

platform::Routine BonusManager::DoubleShot() {
  float elapsed = 0;
  doubleHolder->SetActive(true);
  while (elapsed < duration) {
    elapsed += platform::Time::deltaTime();
    if (elapsed >= duration) break;
    co_await platform::NextFrame{};
  }
}

}  // namespace quorvel

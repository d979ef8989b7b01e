#include "run/BonusManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/Time.h"
#include "run/PlayerShoot.h"
#include "services/AchievementIds.h"
#include "services/TrophyManager.h"

namespace quorvel {

void BonusManager::Awake() {
  Instance.Set(this);
}

void BonusManager::ResetMemento() {
  mementoText->SetEnabled(false);
  memento = 1;
}

void BonusManager::IncreaseMemento() {
  mementoText->SetEnabled(true);
  ps->Play();
  memento += 1;
  // Written in place: the text keeps its buffer from one bonus star to the next.
  char count[16];
  const auto end = std::to_chars(count, count + sizeof count, memento).ptr;
  std::string& text = mementoText->text;
  text.assign(kMementoTextBefore).append(count, end).append(kMementoTextAfter);
  if (memento >= kMementoAchievementAt) {
    TrophyManager::Instance.Call(&TrophyManager::UnlockTrophy,
                                 std::string_view(AchievementIds::achievement_memento));
  }
}

void BonusManager::TriggerDouble() {
  StopAllRoutines();  // a running double shot is abandoned where it stands
  TrophyManager::Instance.Call(&TrophyManager::UnlockTrophy,
                               std::string_view(AchievementIds::achievement_more_mess_same_aim));
  StartRoutine(DoubleShot());
}

// Two bullets per shot for `duration` seconds of scaled time while the meter drains; the
// holder stays on afterwards, showing an empty meter.
platform::Routine BonusManager::DoubleShot() {
  float elapsed = 0;
  doubleHolder->SetActive(true);
  doubleImg->fillAmount = 1;
  shoot->SetDoubleShoot();
  while (elapsed < duration) {
    elapsed += platform::Time::deltaTime();
    doubleImg->fillAmount = 1 - std::clamp(elapsed / duration, 0.0f, 1.0f);
    if (elapsed >= duration) break;
    co_await platform::NextFrame{};
  }
  doubleImg->fillAmount = 0;
  shoot->SetSingleShoot();
}

}  // namespace quorvel

#include "run/BonusManager.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace quorvel {

void BonusManager::Awake() {
  Instance.Set(this);
}

void BonusManager::ResetMemento() {
  memento = 1;
}

void BonusManager::IncreaseMemento() {
  memento += 1;
}

void BonusManager::TriggerDouble() {
  StopAllRoutines();  // a running double shot is abandoned where it stands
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

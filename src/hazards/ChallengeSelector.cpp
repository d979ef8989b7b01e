/*
 * Spawns a wave of hazards at random points and makes the next one harder. Each run of
 * LooperRoutine draws an amount and an interval from the current ranges, and the same draws shift
 * those ranges for the following run: amounts up, intervals down, each as far as its limit.
 */
#include "hazards/ChallengeSelector.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "services/Spawner.h"

namespace quorvel {

using namespace platform;

int ChallengeSelector::RandomAmount() {
  // The integer range leaves out its upper end, so the + 1 makes currentMaxValue itself possible.
  const int amount = Random::Range(currentMinValue, currentMaxValue + 1);
  // An empty range (maxIncrement 0) yields its lower bound: the growth is then 1.
  const int growth = Random::Range(1, maxIncrement + 1);
  // Changes only the next wave: from 1 to 3 with a growth of 2, the range becomes 2 to 5, limits
  // permitting.
  currentMinValue = std::min(currentMinValue + 1, allowedMinValue);
  currentMaxValue = std::min(currentMaxValue + growth, allowedMaxValue);
  return amount;
}

float ChallengeSelector::RandomSpawnRate() {
  const float interval = Random::Range(minSpawnRate, maxSpawnRate);
  const float shrink = Random::Range(0.1f, maxAllowedDecrement + 0.1f);
  // Only the upper end shrinks, and it stops at the limit: 2.0 less 0.5 with a limit of 1.8 gives
  // 1.8.
  maxSpawnRate = std::max(maxSpawnRate - shrink, minAllowedSpawnRate);
  return interval;
}

Routine ChallengeSelector::LooperRoutine() {
  const int amount = RandomAmount();
  const float interval = RandomSpawnRate();
  // Without points the loop would index an empty list. An amount of 0 needs no point, so it passes
  // without an error.
  if (amount > 0 && spawnPoints.empty()) {
    Log::Error(std::string(kNoSpawnPoints) + std::to_string(static_cast<int>(type)));
    co_return;
  }
  for (int i = 0; i < amount; ++i) {
    const int index = Random::Range(0, static_cast<int>(spawnPoints.size()));
    Ref<Transform> point = spawnPoints[static_cast<std::size_t>(index)];
    Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, type, *point);
    co_await Seconds{interval};
  }
}

}  // namespace quorvel

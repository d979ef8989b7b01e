#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Routine.h"
#include "services/PoolObjectType.h"

namespace platform {
class Transform;
}

namespace quorvel {

// One challenge of a wave: how many objects of one pooled kind to send, how fast, and from
// where. Every run draws its amount and interval and then tightens its own ranges, so the same
// challenge sends more objects, faster, each time it comes back.
struct ChallengeSelector {
  // Logged, with the kind's number after it, when a run has objects to send and nowhere to put
  // them.
  static constexpr std::string_view kNoSpawnPoints =
      "Challenge has no spawn points; its spawns are skipped. Kind: ";

  PoolObjectType type = PoolObjectType::Red_Asteroid;
  int currentMinValue = 0;
  int currentMaxValue = 0;
  int allowedMinValue = 0;
  int allowedMaxValue = 0;
  int maxIncrement = 0;
  float minSpawnRate = 0.1f;  // shortest interval between spawns, seconds
  float maxSpawnRate = 0.1f;  // longest interval, seconds; shrinks with every run
  float maxAllowedDecrement = 0.1f;
  float minAllowedSpawnRate = 0.1f;  // floor for maxSpawnRate
  std::vector<platform::Transform*> spawnPoints = {};

  // One run of the challenge. The caller starts it on a component of its own, which owns it;
  // the record must outlive the run.
  [[nodiscard]] platform::Routine LooperRoutine();
  // The number of objects of the next run; raises both bounds toward their ceilings.
  int RandomAmount();
  // The interval of the next run; lowers the longest interval toward its floor.
  float RandomSpawnRate();
};

}  // namespace quorvel

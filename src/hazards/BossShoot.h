#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "services/PoolObjectType.h"

namespace platform {
class Transform;
}

namespace quorvel {

// The boss's gun: while switched on it counts a cooldown, then fires a sequence of volleys (one
// pooled bullet from every muzzle, each with a shot sound, then a pause) and starts over. A
// sequence already running when the gun is switched off fires to its end.
class BossShoot : public platform::Component {
 public:
  enum class BurgerState { Idle = 0, Shooting = 1 };

  PoolObjectType type = PoolObjectType::Boss_Bullets;
  std::vector<platform::Transform*> bulletPoints;  // the muzzles, fired in order
  float burgerCooldown = 0;                        // before each sequence
  float burstShoot = 0;                            // after each volley
  int burstTimes = 0;                              // volleys per sequence

  float burgerTime = 0;
  BurgerState burgerState = BurgerState::Idle;

  void Update() override { BurgerTime(); }

  // The cooldown step: counts only while idle, and starts a sequence when it is reached.
  void BurgerTime();
  // One volley sequence, then back to idle.
  platform::Routine BurgerRoutine();
  // One bullet and one shot sound per muzzle.
  void Shooting();
};

}  // namespace quorvel

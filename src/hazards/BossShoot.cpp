/*
 * Alternates between a cooldown and a burst of volleys. Update counts through BurgerTime, which
 * sets Shooting before it starts BurgerRoutine. While that state lasts, no time is counted and no
 * second burst can start; the routine ends it by setting Idle.
 */
#include "hazards/BossShoot.h"

#include <string>

#include "assets/SoundNames.h"
#include "hazards/BulletTrajectory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "services/AudioAlchemist.h"
#include "services/Spawner.h"

namespace quorvel {

using namespace platform;

void BossShoot::BurgerTime() {
  if (burgerState == BurgerState::Shooting) return;
  burgerTime += Time::deltaTime();
  if (burgerTime < burgerCooldown) return;
  burgerTime = 0;
  burgerState = BurgerState::Shooting;
  StartRoutine(BurgerRoutine());
}

Routine BossShoot::BurgerRoutine() {
  // The pause also follows the last volley. With burstTimes 3 and burstShoot 0.5, volleys come at
  // 0, 0.5 and 1 s, and the cooldown starts counting at 1.5 s.
  for (int i = 0; i < burstTimes; ++i) {
    Shooting();
    co_await Seconds{burstShoot};
  }
  burgerState = BurgerState::Idle;
}

void BossShoot::Shooting() {
  for (size_t i = 0; i < bulletPoints.size(); ++i) {
    const Transform* point = At(bulletPoints, static_cast<std::ptrdiff_t>(i));
    if (!point) throw MissingReference("bullet point " + std::to_string(i) + " is not set");
    GameObject* bullet = Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, type, *point);
    // The bullet starts inside the boss: it must not stop on the object that fired it.
    if (bullet)
      if (auto* trajectory = bullet->GetComponent<BulletTrajectory>())
        trajectory->shooter = &gameObject();
    // Outside the null test, so each muzzle sounds even when the spawn returned no bullet.
    AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kBossShoot);
  }
}

}  // namespace quorvel

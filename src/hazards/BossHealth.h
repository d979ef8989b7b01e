#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/Tags.h"

namespace platform {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

class BossShoot;
class RandomMovement;

// The boss kinds; each has its own achievement.
enum class Boss { boss_1 = 0, boss_2 = 1, boss3 = 2 };

// The boss's hits and death. Only the ship's bullets wear it down; the hit that takes the
// counter below zero kills it: explosions, everything switched off, points, a sound, the
// achievement of its kind, and the object gone 3 s later.
class BossHealth : public platform::Component {
 public:
  // Scaled seconds from the death to the deactivation of the boss's object.
  static constexpr float kDisableDelay = 3;

  Boss boss = Boss::boss_1;
  int health = 0;
  std::vector<platform::ParticleSystem*> explosions;  // played at the death, in order
  platform::Ref<platform::Collider2D> col;
  platform::Ref<platform::SpriteRenderer> sr;
  platform::Ref<BossShoot> bossShoot;  // may be absent
  platform::Ref<RandomMovement> movement;
  platform::Ref<BossHealth> bossHealth;  // normally this one
  int scorePerDestroyed = 0;
  std::string destroyedSound;

  int maxHealth = 0;  // hits left, counting down from health
  bool death = false;

  void Start() override { maxHealth = health; }
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // The tags of what its trigger call acts on.
  static constexpr std::string_view kTriggerTagList[] = {Tags::kBullet};
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return kTriggerTagList; }

  // Waits, then deactivates the boss's object.
  platform::Routine DisableRoutine();

 private:
  void Die();
};

}  // namespace quorvel

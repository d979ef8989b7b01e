/*
 * Counts bullet hits on a boss and plays out its death. Start fills the counter, and the hit that
 * takes it below zero runs Die, which switches off the boss's parts but leaves its object active
 * for DisableRoutine to deactivate after a wait. The death flag limits the rewards to one per
 * boss; nothing here clears it.
 */
#include "hazards/BossHealth.h"

#include <string>

#include "hazards/BossShoot.h"
#include "hazards/RandomMovement.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ScoreManager.h"
#include "services/AchievementIds.h"
#include "services/AudioAlchemist.h"
#include "services/Tags.h"
#include "services/TrophyManager.h"

namespace quorvel {

using namespace platform;

namespace {

std::string_view AchievementOf(Boss boss) {
  switch (boss) {
    case Boss::boss_1:
      return AchievementIds::achievement_destroy_the_star_of_death;
    case Boss::boss_2:
      return AchievementIds::achievement_destroy_the_star_of_death_again;
    case Boss::boss3:
      return AchievementIds::achievement_finally;
  }
  // Reached only with a value outside the three enumerators, such as a cast integer; the first
  // boss's achievement then serves as the fallback.
  return AchievementIds::achievement_destroy_the_star_of_death;
}

}  // namespace

void BossHealth::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::kBullet)) return;
  --maxHealth;
  // Zero still counts as alive: with health 10 the tenth bullet leaves 0 and the eleventh kills.
  if (maxHealth >= 0) return;
  Die();
}

void BossHealth::Die() {
  for (size_t i = 0; i < explosions.size(); ++i) {
    ParticleSystem* fx = At(explosions, static_cast<std::ptrdiff_t>(i));
    // A null entry ends Die here, before anything is switched off or scored; effects earlier in
    // the list have already been started.
    if (!fx) throw MissingReference("explosion " + std::to_string(i) + " is not set");
    fx->Play();
  }
  bossHealth->SetEnabled(false);
  movement->SetEnabled(false);
  if (bossShoot) bossShoot->SetEnabled(false);
  sr->SetEnabled(false);
  col->SetEnabled(false);
  // Another bullet contact may still arrive after the fatal one. It can replay the explosions
  // above, but not the score, sound, routine or achievement below.
  if (death) return;
  death = true;
  ScoreManager::Instance.Call(&ScoreManager::UpdateScore, scorePerDestroyed);
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, std::string_view(destroyedSound));
  StartRoutine(DisableRoutine());
  TrophyManager::Instance.Call(&TrophyManager::UnlockTrophy, std::string_view(AchievementOf(boss)));
}

Routine BossHealth::DisableRoutine() {
  co_await Seconds{kDisableDelay};
  gameObject().SetActive(false);
}

}  // namespace quorvel

#include "hazards/BossHealth.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "assets/SoundNames.h"
#include "hazards/BossFixture.h"
#include "hazards/BossShoot.h"
#include "hazards/RandomMovement.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AchievementIds.h"
#include "services/Tags.h"

using namespace platform;
using namespace quorvel;

namespace {

// A boss with its collider, picture, mover, gun and explosions (silent ones), and stand-ins
// for what touches it.
class BossHealthTest : public bosstest::BossFixture {
 public:
  BossHealthTest() { Built(); }

  BossHealth& Boss(int health, int explosionCount = 2, quorvel::Boss kind = quorvel::Boss::boss_1) {
    GameObject& o = scene->CreateObject("Boss");
    o.AddComponent<Rigidbody2D>();
    auto& col = o.AddComponent<CircleCollider2D>();
    col.SetTrigger(true);
    auto& sr = scene->CreateObject("Look", &o.transform()).AddComponent<SpriteRenderer>();
    auto& mover = o.AddComponent<RandomMovement>();
    auto& gun = o.AddComponent<BossShoot>();
    gun.SetEnabled(false);
    auto& h = o.AddComponent<BossHealth>();
    h.boss = kind;
    h.health = health;
    h.col = &col;
    h.sr = &sr;
    h.movement = &mover;
    h.bossShoot = &gun;
    h.bossHealth = &h;
    h.scorePerDestroyed = 5000;
    h.destroyedSound = std::string(SoundNames::kBossExplosion);
    for (int i = 0; i < explosionCount; ++i) {
      auto& fx = scene->CreateObject("Explosion", &o.transform()).AddComponent<ParticleSystem>();
      fx.playOnAwake = false;
      fx.looping = false;
      fx.rateOverTime = 0;
      fx.bursts.clear();
      h.explosions.push_back(&fx);
    }
    Step(1);  // its first frame
    return h;
  }
  // One contact of an object with the tag, called directly; the toucher is put far away, out
  // of the reach of every boss.
  void Touch(BossHealth& boss, std::string_view tag) {
    GameObject& o = scene->CreateObject("Toucher");
    o.tag = std::string(tag);
    o.transform().SetPosition({1000.0f + 10.0f * static_cast<float>(touches_++), 1000, 0});
    boss.OnTriggerEnter2D(o.AddComponent<CircleCollider2D>());
  }

 private:
  int touches_ = 0;
};

// The hit that takes the counter below zero kills: hit health + 1.
TEST_F(BossHealthTest, TheBossDiesOnTheHitPastItsHealth) {
  for (int health : {0, 1, 3}) {
    BossHealth& boss = Boss(health);
    EXPECT_EQ(boss.maxHealth, health);
    for (int hit = 1; hit <= health; ++hit) {
      Touch(boss, Tags::kBullet);
      ASSERT_FALSE(boss.death) << "health " << health << ", hit " << hit;
    }
    Touch(boss, Tags::kBullet);
    EXPECT_TRUE(boss.death) << "health " << health;
  }
}

TEST_F(BossHealthTest, OnlyBulletsCount) {
  BossHealth& boss = Boss(0);
  for (std::string_view tag : {Tags::kPlayer, Tags::kGod, std::string_view("Untagged")})
    Touch(boss, tag);
  EXPECT_EQ(boss.maxHealth, 0);
  EXPECT_FALSE(boss.death);
}

// Explosions, everything off, the multiplied points, the sound, and one achievement.
TEST_F(BossHealthTest, TheDeathRunsOnceAndScoresWithTheMultiplier) {
  bonus->memento = 3;
  BossHealth& boss = Boss(0, 3);
  Hush();
  Touch(boss, Tags::kBullet);
  for (ParticleSystem* fx : boss.explosions) EXPECT_TRUE(fx->isPlaying());
  EXPECT_FALSE(boss.col->enabled());
  EXPECT_FALSE(boss.sr->enabled());
  EXPECT_FALSE(boss.movement->enabled());
  EXPECT_FALSE(boss.bossShoot->enabled());
  EXPECT_FALSE(boss.enabled());
  EXPECT_EQ(score->GetScore(), 15000);
  EXPECT_TRUE(Playing(SoundNames::kBossExplosion));
  Step(1);
  EXPECT_EQ(services->reports.size(), 1u);

  Touch(boss, Tags::kBullet);  // a contact that was already on its way
  Step(1);
  EXPECT_EQ(score->GetScore(), 15000);
  EXPECT_EQ(services->reports.size(), 1u);
  EXPECT_EQ(boss.runningRoutineCount(), 1);
}

TEST_F(BossHealthTest, EachKindReportsItsOwnAchievement) {
  struct Case {
    quorvel::Boss kind;
    std::string_view id;
  };
  for (const Case& c : std::vector<Case>{
           {quorvel::Boss::boss_1, AchievementIds::achievement_destroy_the_star_of_death},
           {quorvel::Boss::boss_2, AchievementIds::achievement_destroy_the_star_of_death_again},
           {quorvel::Boss::boss3, AchievementIds::achievement_finally}}) {
    services->reports.clear();
    BossHealth& boss = Boss(0, 0, c.kind);
    Touch(boss, Tags::kBullet);
    ASSERT_EQ(services->reports.size(), 1u);
    EXPECT_EQ(services->reports[0].id, c.id);
    EXPECT_DOUBLE_EQ(services->reports[0].progress, 100.0);
  }
}

// Gone 3 s of scaled time after the kill, a pause in between included; no explosions and no
// gun are no obstacle.
TEST_F(BossHealthTest, TheBossLeaves3ScaledSecondsAfterItsDeath) {
  BossHealth& boss = Boss(0, 0);
  boss.bossShoot = nullptr;
  Touch(boss, Tags::kBullet);
  EXPECT_EQ(score->GetScore(), 5000);
  Step(64);
  Time::SetTimeScale(0);
  Step(500);
  Time::SetTimeScale(1);
  Step(64 * 2 - 2);
  EXPECT_TRUE(boss.gameObject().activeSelf());
  Step(3);
  EXPECT_FALSE(boss.gameObject().activeSelf());
}

}  // namespace

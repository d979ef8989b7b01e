#include "scenes/BossSetup.h"

#include <gtest/gtest.h>

#include <vector>

#include "hazards/BossFixture.h"
#include "hazards/BossHealth.h"
#include "hazards/BossShoot.h"
#include "hazards/BulletTrajectory.h"
#include "hazards/Eventor.h"
#include "hazards/MaterialValueMovement.h"
#include "hazards/RandomMovement.h"
#include "platform/physics/CircleCollider2D.h"
#include "services/Tags.h"

using namespace platform;
using namespace quorvel;

namespace {

// The first boss as the scene builds it, with its bullet pools and a wave spawner that has no
// rain to send.
class BossSetupTest : public bosstest::BossFixture {
 public:
  BossSetupTest() {
    RegisterBossTemplates(engine);
    pooler->poolGroups.clear();  // the real boss bullets in place of the bare ones
    AddBossPools(*scene, *pooler);
    eventor = &scene->CreateObject("Waves").AddComponent<Eventor>();
    boss = &BuildBoss(*scene, *eventor);
    Built();
  }
  [[nodiscard]] std::vector<GameObject*> BossBullets() const {
    std::vector<GameObject*> out;
    for (const auto& g : pooler->poolGroups)
      for (const auto& info : g.poolInfo) {
        if (info.type != PoolObjectType::Boss_Bullets) continue;
        for (Transform* t : info.container->children())
          if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
      }
    return out;
  }

  Eventor* eventor = nullptr;
  GameObject* boss = nullptr;
};

// Switched on, the boss enters, wanders and fires bullets that leave it; its hits run out and it
// is gone 3 s after its death.
TEST_F(BossSetupTest, TheBuiltBossEntersFightsAndDies) {
  EXPECT_FALSE(boss->activeSelf());
  boss->SetActive(true);
  StepSeconds(2.1);
  EXPECT_TRUE(boss->GetComponent<RandomMovement>()->enabled());
  ASSERT_TRUE(boss->GetComponent<BossShoot>()->enabled());
  StepSeconds(2.6);  // the first volley left at about 4.5 s, the next is due at 4.8 s
  const std::vector<GameObject*> bullets = BossBullets();
  EXPECT_EQ(bullets.size(), 3u);  // the first volley, all of it still flying
  for (GameObject* b : bullets) EXPECT_EQ(b->GetComponent<BulletTrajectory>()->shooter, boss);

  auto& health = *boss->GetComponent<BossHealth>();
  GameObject& bullet = scene->CreateObject("Bullet");
  bullet.tag = std::string(Tags::kBullet);
  bullet.transform().SetPosition({500, 500, 0});
  auto& touch = bullet.AddComponent<CircleCollider2D>();
  for (int i = 0; i <= health.health; ++i) health.OnTriggerEnter2D(touch);
  EXPECT_TRUE(health.death);
  EXPECT_EQ(score->GetScore(), 25000);
  StepSeconds(3.1);
  EXPECT_FALSE(boss->activeSelf());
}

}  // namespace

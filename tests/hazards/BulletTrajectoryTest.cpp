/*
 * Fires pooled bullets through the Spawner and checks their heading, their lifetime and which
 * contacts send them back. The fixture's constructor registers two bullet templates, describes a
 * pool for each and steps one frame before a test may fire. Fire and Target then place bullets and
 * obstacles, and the tests step the scene and read velocity and the active flag. An inactive
 * bullet is one that has ended its flight.
 */
#include "hazards/BulletTrajectory.h"

#include <gtest/gtest.h>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"
#include "services/Tags.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

class BulletTrajectoryTest : public testsupport::EngineFixture {
 public:
  BulletTrajectoryTest() {
    // The outer lambda returns the function that builds one copy. It captures by value because it
    // runs after the outer call has returned, when type, state and tag are gone.
    auto bullet = [](PoolObjectType type, BulletTrajectory::State state, const char* tag) {
      return [=](GameObject& b) {
        b.tag = tag;
        auto& rb = b.AddComponent<Rigidbody2D>();
        auto& col = b.AddComponent<CircleCollider2D>();
        col.SetRadius(0.1f);
        col.SetTrigger(true);
        auto& sr = b.AddComponent<SpriteRenderer>();
        auto& t = b.AddComponent<BulletTrajectory>();
        t.state = state;
        t.bulletType = type;
        // These pointers lead to components of the same object, so they have to be set for each
        // copy as it is built.
        t.rb = &rb;
        t.col = &col;
        t.sr = &sr;
        // The expected numbers below rest on these two: 10 units per second, and a flight of 2 s,
        // which is 128 plain frames.
        t.bulletSpeed = 10;
        t.hideBullet = 2;
      };
    };
    engine.RegisterTemplate("Player Bullets",
                            bullet(PoolObjectType::Player_Bullets,
                                   BulletTrajectory::State::NoDirection, Tags::kBullet.data()));
    engine.RegisterTemplate(
        "Ufo Bullet",
        bullet(PoolObjectType::Ufo_Bullets, BulletTrajectory::State::Target, Tags::kHazard.data()));
    GameObject& pool = scene->CreateObject("Pool");
    auto& pooler = pool.AddComponent<ObjectPooler>();
    pool.AddComponent<Spawner>();
    PoolGroups group;
    for (auto [type, name] : {std::pair{PoolObjectType::Player_Bullets, "Player Bullets"},
                              std::pair{PoolObjectType::Ufo_Bullets, "Ufo Bullet"}}) {
      PoolInfo info;
      info.type = type;
      info.amount = 4;
      info.template_ = name;
      info.container = &scene->CreateObject(std::string(name) + "s").transform();
      group.poolInfo.push_back(info);
    }
    pooler.poolGroups.push_back(group);
    muzzle = &scene->CreateObject("Muzzle").transform();
    // The pool list is filled in after the pooler was added, so the copies can only be made from
    // here on; this frame comes before the first shot.
    Step(1);
  }

  // The muzzle is one shared transform that is moved before each shot. The returned reference can
  // still be read after the bullet has gone back to its pool, which is how the tests see that it
  // was switched off.
  GameObject& Fire(PoolObjectType type, Vector2 at, float degrees = 0) {
    muzzle->SetPositionAndRotation(at, degrees);
    GameObject* b = Spawner::Instance->SpawnFromCertainPosition(type, *muzzle);
    EXPECT_NE(b, nullptr);
    return *b;
  }
  GameObject& Target(const std::string& name, std::string_view tag, Vector2 at) {
    GameObject& o = scene->CreateObject(name);
    o.tag = std::string(tag);
    o.transform().SetPosition(at);
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().SetTrigger(true);
    return o;
  }
  static Vector2 Velocity(GameObject& b) { return b.GetComponent<Rigidbody2D>()->velocity(); }

  Transform* muzzle = nullptr;
};

TEST_F(BulletTrajectoryTest, StraightBulletsFlyAlongTheirUpAxis) {
  // A turn of 90 degrees takes the up axis from (0, 1) to (-1, 0), so speed 10 becomes (-10, 0).
  GameObject& b = Fire(PoolObjectType::Player_Bullets, {0, 0}, 90);
  EXPECT_NEAR(Velocity(b).x, -10, 1e-4);
  EXPECT_NEAR(Velocity(b).y, 0, 1e-4);
  // 32 steps of 0.02 s are 0.64 s. The tolerance of 0.05 is below the 0.2 units flown in one step,
  // so a step too many or too few fails.
  Step(32, 0.02);
  EXPECT_NEAR(b.transform().position().x, -10 * 0.64f, 0.05f);
}

TEST_F(BulletTrajectoryTest, AimedBulletsAimOnceAtTheShip) {
  // The ship is 5 units away, so the direction is (0.6, 0.8) and the velocity (6, 8).
  GameObject& ship = Target("Ship", Tags::kPlayer, {3, 4});
  GameObject& b = Fire(PoolObjectType::Ufo_Bullets, {0, 0});
  EXPECT_NEAR(Velocity(b).x, 6, 1e-4);
  EXPECT_NEAR(Velocity(b).y, 8, 1e-4);
  EXPECT_NEAR(b.transform().up().x, 0.6f, 1e-4) << "turned to point along the flight";
  ship.transform().SetPosition({-5, 0});
  Step(2);
  EXPECT_NEAR(Velocity(b).x, 6, 1e-4) << "does not follow the ship";

  GameObject& still = Fire(PoolObjectType::Ufo_Bullets, {-5, 0});
  EXPECT_EQ(Velocity(still), Vector2(0, 0)) << "spawned on the ship: no direction";

  ship.SetActive(false);
  // The half turn makes the up axis point down, which tells the fallback apart from a fixed upward
  // flight.
  GameObject& blind = Fire(PoolObjectType::Ufo_Bullets, {0, 0}, 180);
  EXPECT_NEAR(Velocity(blind).y, -10, 1e-4) << "no ship: flies along its own up axis";
}

TEST_F(BulletTrajectoryTest, LifetimeEndsOnTheFrameItIsReachedAndPauseFreezesIt) {
  GameObject& b = Fire(PoolObjectType::Player_Bullets, {0, 0});
  auto* t = b.GetComponent<BulletTrajectory>();
  // 127 frames are about 1.98 s, one frame short of the limit.
  Step(127);
  EXPECT_TRUE(b.activeSelf());
  Time::SetTimeScale(0);
  Vector3 frozen = b.transform().position();
  // Counted on unscaled time, the first of these 50 frames would already end the flight.
  Step(50);
  EXPECT_EQ(b.transform().position(), frozen);
  EXPECT_TRUE(b.activeSelf());
  Time::SetTimeScale(1);
  Step(1);  // 128/64 = 2 s flown: equal counts
  EXPECT_FALSE(b.activeSelf());
  EXPECT_EQ(Velocity(b), Vector2(0, 0));
  EXPECT_EQ(t->bulletState, BulletTrajectory::BulletState::Idle) << "reset when switched off";
  EXPECT_EQ(t->currentTime, 0);
}

TEST_F(BulletTrajectoryTest, ContactRules) {
  struct Case {
    PoolObjectType bullet;
    std::string_view tag;
    const char* name;
    bool returned;
  };
  // The name matters as well as the tag: a player bullet stops at the hazard called Rock but
  // passes the two hazards that carry bullet names.
  const Case cases[] = {
      {PoolObjectType::Player_Bullets, Tags::kHazard, "Rock", true},
      {PoolObjectType::Player_Bullets, Tags::kHazard, "Ufo Bullet(Clone)", false},
      {PoolObjectType::Player_Bullets, Tags::kHazard, "Burget Bullet(Clone)", false},
      {PoolObjectType::Player_Bullets, Tags::kShied, "Shield", false},
      {PoolObjectType::Player_Bullets, Tags::kSeismicCharge, "Charge", false},
      {PoolObjectType::Ufo_Bullets, Tags::kShied, "Shield", true},
      {PoolObjectType::Ufo_Bullets, Tags::kSeismicCharge, "Charge", true},
      {PoolObjectType::Ufo_Bullets, Tags::kPlayer, "Ship", false},
      {PoolObjectType::Ufo_Bullets, Tags::kHazard, "Player Bullets(Clone)", false},
  };
  float y = 0;
  for (const Case& c : cases) {
    // Rows are 5 units apart. The bullet starts 1 unit below its target and covers 2 units in the
    // ten steps, so it goes right through unless the contact stops it.
    y += 5;
    GameObject& target = Target(c.name, c.tag, {0, y});
    GameObject& b = Fire(c.bullet, {0, y - 1});
    if (c.bullet == PoolObjectType::Ufo_Bullets) {
      b.GetComponent<Rigidbody2D>()->SetVelocity({0, 10});  // straight at the target
    }
    Step(10, 0.02);
    EXPECT_EQ(!b.activeSelf(), c.returned) << c.name;
    Destroy(target);
    // A survivor is returned by hand, since each pool holds just 4 copies. The check keeps a
    // bullet that a contact has already returned from being returned twice.
    if (b.activeSelf()) ObjectPooler::Instance->ReturnObjectOfType(b, c.bullet);
    Step(1);
  }
}

}  // namespace

namespace {

TEST_F(BulletTrajectoryTest, EnemyBulletsLeaveTheUfoThatFiredThem) {
  GameObject& ufo = Target("Ufo(Clone)", Tags::kHazard, {0, 20});
  Target("Burger(Clone)", Tags::kHazard, {0, 24});

  // With no shooter set, the UFO counts like another hazard and the contact at the muzzle ends the
  // flight.
  GameObject& unmarked = Fire(PoolObjectType::Ufo_Bullets, {0, 20});
  Step(2, 0.02);
  EXPECT_FALSE(unmarked.activeSelf()) << "stopped by the hazard it starts inside";

  GameObject& b = Fire(PoolObjectType::Ufo_Bullets, {0, 20});
  auto* t = b.GetComponent<BulletTrajectory>();
  // This has to be set before the next step, because the bullet already overlaps the UFO when it
  // is fired.
  t->shooter = &ufo;
  // There is no ship, so the bullet flies straight up: 0.2 s take it from y 20 to about 22, clear
  // of the UFO and short of the hazard at 24. The next 20 steps would take it to 26.
  Step(10, 0.02);
  EXPECT_TRUE(b.activeSelf()) << "flies out of its own UFO";
  Step(20, 0.02);
  EXPECT_FALSE(b.activeSelf()) << "stopped by another hazard";
  EXPECT_EQ(t->shooter, nullptr) << "forgotten in the pool";
}

}  // namespace

/*
 * Plays the registered UFO, bullet and pick-up templates against a ship and checks pools,
 * movement, scoring and drops. The fixture fills the pools and opens the field for each test; the
 * tests then spawn copies by pool type, step frames and count the active children of that pool's
 * container. A pool is shared by every case of a test, so the loops over kinds hand copies back
 * between cases. Where copies from earlier cases may still be out, counts and scores are compared
 * as differences from a value read just before the action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hazards/BulletTrajectory.h"
#include "hazards/UfoMovements.h"
#include "hazards/UfosHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "powerups/DoubleShootPowerUp.h"
#include "powerups/PickupTestField.h"
#include "powerups/Star.h"
#include "powerups/StarBonus.h"
#include "scenes/HazardSetup.h"
#include "scenes/MainGameScene.h"
#include "scenes/UfoSetup.h"

using namespace platform;
using namespace quorvel;
using T = PoolObjectType;

namespace {

// A real field: the game's UFO, bullet and pick-up templates in their pools, the ship's own
// bullets, a camera for the screen wrap and the run services, with the ship low on the field.
class UfoFieldTest : public pickuptest::PickupTestField {
 public:
  // The entry point (0, 5) used below lies 11 units above this spot, which is the distance the
  // fixed kind has to keep.
  static constexpr Vector3 kShip{0, -6, 0};

  UfoFieldTest() {
    GameObject& cam = scene->CreateObject("Main Camera");
    cam.tag = Camera::kMainCameraTag;
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 8.5f;
    AddCameraShake(cam);
    RegisterMainGameTemplates(engine);
    RegisterUfoTemplates(engine);
    RegisterPickupTemplates(engine);
    AddUfoPools(*scene, *pooler);
    AddPickupPools(*scene, *pooler);
    AddPool(T::Player_Bullets, kPlayerBulletsTemplate, 30, "Player");
    Open();
    ship->transform().SetPosition(kShip);
  }

  // Returns a reference into the pooler's own groups, with the first entry of the type winning. A
  // type without an entry throws, so callers need no null check.
  [[nodiscard]] PoolInfo& Info(T type) {
    for (auto& g : pooler->poolGroups)
      for (auto& info : g.poolInfo)
        if (info.type == type) return info;
    throw std::runtime_error("no entry");
  }
  // Copies of the kind in play, and copies made in all.
  [[nodiscard]] int Out(T type) {
    int n = 0;
    // activeSelf() adds 0 or 1, so copies resting in the pool are not counted.
    for (Transform* t : Info(type).container->children()) n += t->gameObject().activeSelf();
    return n;
  }
  [[nodiscard]] int Made(T type) { return Info(type).container->childCount(); }
  // Only active copies are handed back, so one already resting in its pool is not returned a
  // second time.
  void ReturnAll(T type) {
    for (Transform* t : Info(type).container->children())
      if (t->gameObject().activeSelf()) pooler->ReturnObjectOfType(t->gameObject(), type);
  }
  // Ship's bullets from just below the UFO until it is destroyed (a few shots).
  void Kill(UfosHealth& ufo) {
    // The limit counts tries, not bullets: 40 tries of 6 frames end the loop after 240 frames even
    // if nothing hits. While the collider is off, a try passes without a shot but still steps,
    // which gives a hidden UFO time to show again. The position is read anew for each shot, so a
    // moving UFO is still met from one unit below.
    for (int shot = 0; shot < 40 && ufo.state == UfosHealth::State::Alive; ++shot) {
      if (ufo.col->enabled()) Spawn(T::Player_Bullets, ufo.transform().position() - Vector3(0, 1));
      Step(6);
    }
    // A fatal assertion needs a void function and leaves only this helper; the calling test
    // carries on with its own checks.
    ASSERT_EQ(ufo.state, UfosHealth::State::Destroyed);
  }
  // Measured in the plane, so a difference in z does not count.
  [[nodiscard]] float ShipDistance(GameObject& o) const {
    return Distance(o.transform().position().xy(), ship->transform().position().xy());
  }
};

TEST_F(UfoFieldTest, PoolsAndNamesMatchWhatTheGameLooksFor) {
  struct Entry {
    const char* group;
    T type;
  };
  const Entry entries[] = {
      {kUfosPoolGroup, T::Ufo},
      {kUfosPoolGroup, T::Seeker},
      {kUfosPoolGroup, T::Portaler},
      {kUfosPoolGroup, T::Burger},
      {kUfosPoolGroup, T::Brutaler},
      {kUfosPoolGroup, T::Bonusser},
      {kEnemyBulletsPoolGroup, T::Ufo_Bullets},
      {kEnemyBulletsPoolGroup, T::Portaler_Bullets},
      {kEnemyBulletsPoolGroup, T::Burger_Bullets},
      {kPickupsPoolGroup, T::Yellow_Stars},
      {kPickupsPoolGroup, T::Bonus_Star},
      {kPickupsPoolGroup, T::Double_Shoots},
  };
  // found ends up false for a type with no entry, an entry in another group or an amount of 0.
  // There is no early exit, so the last entry of the type decides.
  for (const Entry& e : entries) {
    bool found = false;
    for (auto& g : pooler->poolGroups)
      for (auto& info : g.poolInfo)
        if (info.type == e.type) found = g.groupName == e.group && info.amount > 0;
    EXPECT_TRUE(found) << static_cast<int>(e.type);
    EXPECT_EQ(Made(e.type), Info(e.type).amount) << "filled on the first frame";
  }
  // The bullets' copies bear the names the contact rules let through.
  const std::pair<T, const char*> bullets[] = {
      {T::Ufo_Bullets, BulletTrajectory::kUfoBulletClone},
      {T::Portaler_Bullets, BulletTrajectory::kPortalerBulletClone},
      {T::Burger_Bullets, BulletTrajectory::kBurgerBulletClone}};
  for (auto [type, name] : bullets) {
    GameObject& b = Spawn(type, {0, 5, 0});
    EXPECT_EQ(b.name, name);
    EXPECT_TRUE(b.CompareTag(Tags::kHazard));
    EXPECT_NE(b.layer, kHazardLayer) << "bullets keep no wave alive";
  }
  GameObject& ufo = Spawn(T::Ufo, {0, 5, 0});
  EXPECT_EQ(ufo.layer, kHazardLayer);
  EXPECT_TRUE(ufo.CompareTag(Tags::kHazard));
}

TEST_F(UfoFieldTest, EachKindPlaysItsOwnWay) {
  using M = UfoMovements::Movement;
  struct Case {
    T type;
    M mode;
    // The followers start 11 units away and should settle at their own holding distance within the
    // 4 s, such as 8 for Ufo, checked as 7.9 to 8.1. The teleporter and the jumper move by
    // unscripted random draws, so they only get the wide range 0 to 40.
    float nearest, farthest;  // its distance to the ship after 4 s
    bool stays;               // where it came in
    T bullet;
    int minBullets;
  };
  const Case cases[] = {
      {T::Ufo, M::FollowPlayer, 7.9f, 8.1f, false, T::Ufo_Bullets, 1},
      {T::Seeker, M::FollowPlayer, 2.9f, 3.1f, false, T::Ufo_Bullets, 2},
      {T::Bonusser, M::FollowPlayer, 9.9f, 10.1f, false, T::Ufo_Bullets, 0},
      {T::Portaler, M::Teleport, 0, 40, false, T::Portaler_Bullets, 3},
      {T::Burger, M::Fixed, 11, 11, true, T::Burger_Bullets, 12},
      {T::Brutaler, M::Random, 0, 40, false, T::Ufo_Bullets, 2},
  };
  const Vector3 entry{0, 5, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameObject& o = Spawn(c.type, entry);
    auto& mover = *o.GetComponent<UfoMovements>();
    EXPECT_EQ(mover.movement, c.mode);
    EXPECT_TRUE(mover.enabled()) << "switched on by its health";
    StepSeconds(4);
    const float d = ShipDistance(o);
    EXPECT_GE(d, c.nearest - 0.01f);
    EXPECT_LE(d, c.farthest + 0.01f);
    // Exact equality is meant here: the fixed kind may not drift at all, and each of the others
    // must have left its entry point.
    EXPECT_EQ(o.transform().position() == entry, c.stays);
    EXPECT_GE(Out(c.bullet), c.minBullets);
    // A minimum of 0 holds for any count, so the kind that must not fire needs this exact check as
    // well.
    if (c.minBullets == 0) {
      EXPECT_EQ(Out(c.bullet), 0);
    }
    // Four kinds share Ufo_Bullets. Shots left over from the Seeker would break the count of 0
    // expected for the Bonusser that follows it.
    ReturnAll(c.type);
    for (T b : {T::Ufo_Bullets, T::Portaler_Bullets, T::Burger_Bullets}) ReturnAll(b);
  }
  // Containers still hold just the configured amount, so no kind needed more bullets at once than
  // the pool was filled with.
  for (T b : {T::Ufo_Bullets, T::Portaler_Bullets, T::Burger_Bullets})
    EXPECT_EQ(Made(b), Info(b).amount) << "no growth";
}

TEST_F(UfoFieldTest, DestroyedUfosScoreAndLeaveTheirDrops) {
  struct Case {
    T type;
    T drop;  // Yellow_Stars where it leaves nothing
    bool leavesOne;
  };
  const Case cases[] = {
      {T::Ufo, T::Yellow_Stars, false},      {T::Seeker, T::Yellow_Stars, false},
      {T::Portaler, T::Yellow_Stars, false}, {T::Burger, T::Yellow_Stars, false},
      {T::Brutaler, T::Double_Shoots, true}, {T::Bonusser, T::Bonus_Star, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameObject& o = Spawn(c.type, {4, 3, 0});
    auto& health = *o.GetComponent<UfosHealth>();
    // The reference is followed only for the Seeker, so the other kinds need no audio source for
    // this test.
    AudioSource* hum = c.type == T::Seeker ? &*health.audioSource : nullptr;
    if (hum) {
      EXPECT_TRUE(hum->isPlaying()) << "the seeker hums";
    }
    // Baselines are taken after the spawn and before the first shot, because score and drops from
    // earlier cases stay in the run.
    const int before = score->GetScore();
    const int stars = Out(T::Yellow_Stars), bonuses = Out(T::Bonus_Star),
              doubles = Out(T::Double_Shoots);
    Kill(health);
    EXPECT_EQ(score->GetScore() - before, health.scorePerDestroyed * bonus->GetMemento());
    // Without this, a kind worth 0 points would pass the score check above with 0 == 0.
    EXPECT_GT(health.scorePerDestroyed, 0);
    if (hum) {
      EXPECT_FALSE(hum->isPlaying());
    }
    // Drops are counted while the destroyed UFO is still out; the wait after these checks covers
    // its way back to the pool.
    EXPECT_EQ(Out(T::Yellow_Stars), stars);
    EXPECT_EQ(Out(T::Bonus_Star) - bonuses, c.drop == T::Bonus_Star ? 1 : 0);
    EXPECT_EQ(Out(T::Double_Shoots) - doubles, c.drop == T::Double_Shoots ? 1 : 0);
    StepSeconds(1.3);
    EXPECT_FALSE(o.activeSelf()) << "back in its pool";
    // The next UFO comes in at the same (4, 3), where shots still in flight could meet it before
    // its own baselines are read.
    ReturnAll(T::Player_Bullets);
  }
}

TEST_F(UfoFieldTest, DropsAndStarsReachTheRunWhenTheShipTakesThem) {
  // A bonus carrier's star raises the multiplier ...
  GameObject& carrier = Spawn(T::Bonusser, {6, 2, 0});
  Kill(*carrier.GetComponent<UfosHealth>());
  GameObject* dropped = nullptr;
  for (Transform* t : Info(T::Bonus_Star).container->children())
    if (t->gameObject().activeSelf()) dropped = &t->gameObject();
  ASSERT_NE(dropped, nullptr);
  auto& bonusStar = *dropped->GetComponent<StarBonus>();
  ASSERT_GT(Touch(dropped->transform().position(), [&] { return bonusStar.collected; }), 0);
  EXPECT_EQ(bonus->GetMemento(), 2);

  // ... a jumper's pick-up starts the double shot ...
  GameObject& jumper = Spawn(T::Brutaler, {-6, 2, 0});
  Kill(*jumper.GetComponent<UfosHealth>());
  for (Transform* t : Info(T::Double_Shoots).container->children())
    if (t->gameObject().activeSelf()) dropped = &t->gameObject();
  auto& pickup = *dropped->GetComponent<DoubleShootPowerUp>();
  ASSERT_GT(Touch(dropped->transform().position(), [&] { return pickup.triggered; }), 0);
  EXPECT_EQ(gun->shootType, PlayerShoot::ShootType::Double);

  // ... and a star scores 50 times the multiplier and adds one to the profile.
  ShipAway();
  // The ship is moved off and a frame passes before the star appears at the origin, so the star is
  // not taken before the baselines are read.
  Step(1);
  Star& star = *Spawn(T::Yellow_Stars, {0, 0, 0}).GetComponent<Star>();
  const int before = score->GetScore(), profileStars = profile->Stars();
  ASSERT_GT(Touch({0, 0, 0}, [&] { return star.state == Star::State::Taken; }), 0);
  // The multiplier is still 2 from the bonus star taken at the start, so 50 * 2 = 100. This part
  // therefore depends on running after the first one.
  EXPECT_EQ(score->GetScore() - before, 100);
  EXPECT_EQ(profile->Stars() - profileStars, 1);
  // A taken star stays active for a while after its state changes, so its return is checked a
  // second later.
  StepSeconds(1);
  EXPECT_FALSE(star.gameObject().activeSelf());

  // An untaken star waits its lifetime and goes.
  ShipAway();
  Star& left = *Spawn(T::Yellow_Stars, {3, 3, 0}).GetComponent<Star>();
  // The two checks bracket the lifetime: 0.1 s before its end the star is there, and 0.2 s later,
  // 0.1 s past the end, it is gone.
  StepSeconds(left.starLifeTime - 0.1);
  EXPECT_TRUE(left.gameObject().activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(left.gameObject().activeSelf());
}

}  // namespace

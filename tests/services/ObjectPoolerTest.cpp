/*
 * Exercises the object pool and the spawner on a live scene: filling entries on the first frame,
 * handing clones out and taking them back, growing when a list is dry, and placing a clone before
 * it is switched on. The fixture registers two templates and two container objects; a test builds
 * a pool with MakePool, runs Step so that the fill happens, then works through the static Instance
 * with Get and Return. A container's child count tells how many clones exist, and PoseRecorder
 * tells how often and where one was activated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"
#include "support/EngineFixture.h"

using namespace platform;
using quorvel::ObjectPooler;
using quorvel::PoolGroups;
using quorvel::PoolInfo;
using quorvel::PoolObjectType;
using quorvel::Spawner;

namespace {

// Remembers the world pose its object had at each activation.
class PoseRecorder : public Component {
 public:
  struct Pose {
    Vector3 position;
    float rotation;
  };
  std::vector<Pose> poses;
  // The pose is read at the moment of activation, so a move made afterwards leaves no trace here;
  // the length of the list is also the number of activations.
  void OnEnable() override { poses.push_back({transform().position(), transform().rotation()}); }
};

class PoolTest : public testsupport::EngineFixture {
 public:
  PoolTest() {
    engine.RegisterTemplate("Rock", [](GameObject& root) {
      // The template sits off the origin and the rocks container is moved and turned as well, so a
      // clone found at world zero must have been put there by the pool, in world space and not in
      // local space.
      root.transform().SetLocalPosition({7, 7, 0});
      root.AddComponent<PoseRecorder>();
    });
    engine.RegisterTemplate("Bullet", [](GameObject& root) {
      root.AddComponent<PoseRecorder>();
      root.SetActive(true);  // stored switched on
    });
    rocks.transform().SetPosition({3, 4, 0});
    rocks.transform().SetRotation(30);
  }

  // A pool with the given groups, its first frame not yet run.
  ObjectPooler& MakePool(std::vector<PoolGroups> groups) {
    // The groups are assigned after the component is added, which is early enough because the fill
    // waits for the first frame.
    auto& p = scene->CreateObject("Pool").AddComponent<ObjectPooler>();
    p.poolGroups = std::move(groups);
    return p;
  }
  PoolInfo Entry(PoolObjectType type, int amount, GameObject& container,
                 std::string templ = "Rock") {
    PoolInfo info;
    info.type = type;
    info.amount = amount;
    info.template_ = std::move(templ);
    info.container = &container.transform();
    return info;
  }
  static int Children(GameObject& o) { return o.transform().childCount(); }
  // Goes through Instance.Call, which gives null when no pool is registered, so it may be used
  // before MakePool.
  GameObject* Get(PoolObjectType t) {
    return ObjectPooler::Instance.Call(&ObjectPooler::GetPoolObject, t);
  }
  // Dereferences ob, so a result of Get that may be null has to be checked before it comes here.
  void Return(GameObject* ob, PoolObjectType t) {
    ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, *ob, t);
  }

  // Default member initialisers run before the constructor body, which is why the body can already
  // place this object.
  GameObject& rocks = scene->CreateObject("Rocks");
  GameObject& bullets = scene->CreateObject("Bullets");
  static constexpr PoolObjectType kRock = PoolObjectType::Red_Asteroid;
  static constexpr PoolObjectType kBullet = PoolObjectType::Player_Bullets;
};

// Samples the numbering from start to end: an enumerator added or removed ahead of one of these
// shifts its number and fails the test. The size is checked at compile time.
TEST(PoolObjectTypeTest, ValuesAreFixed) {
  EXPECT_EQ(static_cast<int>(PoolObjectType::Ultra_Asteroids), 0);
  EXPECT_EQ(static_cast<int>(PoolObjectType::Ufo_Bullets), 10);
  EXPECT_EQ(static_cast<int>(PoolObjectType::asteroids_rain), 20);
  EXPECT_EQ(static_cast<int>(PoolObjectType::Boss_Super_Bullets), 26);
  static_assert(sizeof(PoolObjectType) == 4);
}

TEST_F(PoolTest, FillsOnFirstFrameWithParkedInactiveClones) {
  // Two groups with one entry each, to show that a single frame fills both and that each clone
  // goes under the container of its own entry.
  MakePool({{"Field", {Entry(kRock, 3, rocks)}}, {"Ship", {Entry(kBullet, 2, bullets, "Bullet")}}});
  EXPECT_EQ(Children(rocks), 0) << "nothing before the first frame";
  Step(1);
  ASSERT_EQ(Children(rocks), 3);
  ASSERT_EQ(Children(bullets), 2);
  for (GameObject* c : {&rocks, &bullets}) {
    for (Transform* t : c->transform().children()) {
      GameObject& o = t->gameObject();
      EXPECT_FALSE(o.activeSelf());
      Vector3 p = t->position();
      EXPECT_NEAR(p.x, 0, 1e-5);
      EXPECT_NEAR(p.y, 0, 1e-5);
    }
  }
  EXPECT_EQ(rocks.transform().GetChild(0)->gameObject().name, "Rock(Clone)");
  EXPECT_EQ(bullets.transform().GetChild(0)->gameObject().name, "Bullet(Clone)");
  // A template stored switched on ran its activation at creation, before the fill parked it.
  EXPECT_EQ(
      bullets.transform().GetChild(0)->gameObject().GetComponent<PoseRecorder>()->poses.size(), 1u);
}

TEST_F(PoolTest, HandsOutTheLastCreatedThenLastReturned) {
  MakePool({{"Field", {Entry(kRock, 3, rocks)}}});
  Step(1);
  // The free list works as a stack. Of three clones the one at child index 2 goes out first; later
  // a is returned before b, so b comes out before a.
  GameObject* last = &rocks.transform().GetChild(2)->gameObject();
  GameObject* a = Get(kRock);
  EXPECT_EQ(a, last);
  EXPECT_FALSE(a->activeSelf()) << "handed out still off";
  GameObject* b = Get(kRock);
  a->SetActive(true);
  b->SetActive(true);
  Return(a, kRock);
  Return(b, kRock);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_NEAR(b->transform().position().x, 0, 1e-5);
  EXPECT_EQ(Get(kRock), b);
  EXPECT_EQ(Get(kRock), a);
  EXPECT_EQ(Children(rocks), 3) << "no copy made while the amount suffices";
}

TEST_F(PoolTest, EmptyEntryGrowsByOneCopyPerDryRequestAndReusesReturns) {
  MakePool({{"Field", {Entry(kRock, 0, rocks)}}});
  Step(1);
  EXPECT_EQ(Children(rocks), 0);
  GameObject* a = Get(kRock);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Children(rocks), 1);
  EXPECT_EQ(a->name, "Rock(Clone)");
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(a->GetComponent<PoseRecorder>()->poses.empty()) << "never on before it is placed";
  // The first copy is still out and the list is empty, so this request has to make a second one.
  GameObject* b = Get(kRock);
  EXPECT_NE(a, b);
  EXPECT_EQ(Children(rocks), 2);

  Return(a, kRock);
  // Were the object listed twice, two later requests would both receive it and two users would
  // share one clone.
  Return(a, kRock);  // twice: listed once
  EXPECT_EQ(Get(kRock), a);
  // With a taken again and b never returned, the list is dry, so this is the third copy.
  GameObject* c = Get(kRock);
  EXPECT_NE(c, a) << "a was listed only once";
  EXPECT_EQ(Children(rocks), 3);
}

TEST_F(PoolTest, RequestBeforeTheFirstFrameMakesACopyOnDemand) {
  MakePool({{"Field", {Entry(kRock, 2, rocks)}}});
  GameObject* early = Get(kRock);
  ASSERT_NE(early, nullptr);
  Step(1);
  // The early request made one copy and the fill still adds its full amount of two, not just the
  // one that would complete it: 1 + 2 = 3.
  EXPECT_EQ(Children(rocks), 3);
}

TEST_F(PoolTest, FirstEntryOfAKindServesEveryRequestAndReturn) {
  GameObject& spare = scene->CreateObject("Spare");
  // Two entries share the rock kind and a bullet entry stands before both, so the lookup has to go
  // by kind and stop at the first match.
  MakePool({{"A", {Entry(kBullet, 1, bullets)}},
            {"B", {Entry(kRock, 1, rocks)}},
            {"C", {Entry(kRock, 2, spare)}}});
  Step(1);
  GameObject* first = Get(kRock);
  EXPECT_EQ(first->transform().parent(), &rocks.transform());
  // The first rock entry is now dry, yet it grows by a copy under its own container and does not
  // borrow from the two clones of the later entry.
  GameObject* grown = Get(kRock);
  EXPECT_EQ(grown->transform().parent(), &rocks.transform());
  Return(first, kRock);
  EXPECT_EQ(Get(kRock), first);
  EXPECT_EQ(Children(spare), 2);
  for (Transform* t : spare.transform().children()) EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST_F(PoolTest, ReturnJoinsTheListOfTheKindTheCallerNames) {
  MakePool({{"A", {Entry(kBullet, 0, bullets)}}, {"B", {Entry(kRock, 0, rocks)}}});
  Step(1);
  GameObject* rock = Get(kRock);
  // The kind passed in decides the list, whatever template the object came from. The bullet entry
  // starts with no clones, so getting this same rock back shows that it was listed there.
  Return(rock, kBullet);
  EXPECT_EQ(Get(kBullet), rock);
}

TEST_F(PoolTest, KindWithoutEntryAndMissingInstancesAreAbsorbed) {
  GameObject& point = scene->CreateObject("Point");
  // No pool and no spawner yet.
  EXPECT_EQ(Get(kRock), nullptr);
  EXPECT_EQ(Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, kRock, point.transform()),
            nullptr);

  auto& spawner = scene->CreateObject("Spawner").AddComponent<Spawner>();
  EXPECT_EQ(spawner.SpawnFromCertainPosition(kRock, point.transform()), nullptr)
      << "no pool registered";
  MakePool({{"Field", {Entry(kRock, 1, rocks)}}});
  Step(1);
  EXPECT_EQ(Get(PoolObjectType::Magnet), nullptr);
  EXPECT_EQ(spawner.SpawnFromCertainPosition(PoolObjectType::Magnet, point.transform()), nullptr);
  GameObject& stray = scene->CreateObject("Stray");
  stray.transform().SetPosition({5, 5, 0});
  // No entry exists for this kind, but the object is still switched off and moved to the origin.
  Return(&stray, PoolObjectType::Magnet);
  EXPECT_FALSE(stray.activeSelf());
  EXPECT_NEAR(stray.transform().position().x, 0, 1e-5);
  // Covers the whole test: none of the null results above may have logged a warning or an error.
  EXPECT_EQ(Log::CountLevel(LogLevel::Warning) + Log::CountLevel(LogLevel::Error), 0);
}

TEST_F(PoolTest, SpawnerPlacesInWorldSpaceBeforeSwitchingOn) {
  MakePool({{"Field", {Entry(kRock, 1, rocks)}}});
  scene->CreateObject("Spawner").AddComponent<Spawner>();
  Step(1);
  GameObject& ship = scene->CreateObject("Ship");
  ship.transform().SetPosition({-2, 1, 0});
  ship.transform().SetRotation(90);
  GameObject& muzzle = scene->CreateObject("Muzzle", &ship.transform());
  // The ship is turned by 90 degrees, so the local offset (0, 1) becomes (-1, 0) in the world:
  // (-2, 1) + (-1, 0) = (-3, 1). The rotations add up to 90 + 45 = 135.
  muzzle.transform().SetLocalPosition({0, 1, 0});
  muzzle.transform().SetLocalRotation(45);

  GameObject* ob =
      Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, kRock, muzzle.transform());
  ASSERT_NE(ob, nullptr);
  EXPECT_TRUE(ob->activeSelf());
  EXPECT_EQ(ob->transform().parent(), &rocks.transform()) << "stays under its container";
  const auto& poses = ob->GetComponent<PoseRecorder>()->poses;
  // One activation, already at the muzzle's pose: had the spawner switched the clone on first, the
  // recorded pose would be the parked one at the origin.
  ASSERT_EQ(poses.size(), 1u);
  EXPECT_NEAR(poses[0].position.x, -3, 1e-5);
  EXPECT_NEAR(poses[0].position.y, 1, 1e-5);
  EXPECT_NEAR(poses[0].rotation, 135, 1e-4);
}

}  // namespace

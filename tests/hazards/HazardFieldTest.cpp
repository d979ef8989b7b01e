/*
 * Plays the complete hazard field that BuildWaveSpawner sets up, with all its pools, and checks it
 * from three sides: the challenge records and spawn points, the break-up and return of each kind
 * of rock, and two minutes of waves under constant fire. The fixture adds a simple star in place
 * of the real one, and a turret plays the ship. Tests advance with Physics, 50 steps to the
 * second, and judge the result mainly by how many copies of a kind are active or idle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "HazardFixture.h"
#include "hazards/AsteroidHealth.h"
#include "hazards/AsteroidsEventors.h"
#include "hazards/Emitter.h"
#include "hazards/Eventor.h"
#include "platform/render/FeedbackPlayer.h"

using namespace platform;
using namespace quorvel;
using hazardtest::HazardFixture;

namespace {

// The star stand-in of these tests: counts itself and goes back to its pool after a second.
class StandInStar : public Component {
 public:
  // The counter belongs to the test, and all copies of the star add to the same one.
  explicit StandInStar(int& dropped) : dropped_(dropped) {}
  void OnEnable() override {
    ++dropped_;
    // Copies are reused. Without this reset a star on its second use would still be a second old
    // and would go back on its first update.
    age_ = 0;
  }
  void Update() override {
    age_ += Time::deltaTime();
    if (age_ >= 1)
      ObjectPooler::Instance->ReturnObjectOfType(gameObject(), PoolObjectType::Yellow_Stars);
  }

 private:
  int& dropped_;
  float age_ = 0;
};

// A turret at the centre of the field that fires a ship's bullet at the nearest live rock every
// few frames, from a little way off it: the ship of a player who never misses.
class Turret : public Component {
 public:
  Transform* muzzle = nullptr;
  float every = 0.12f;

  void Update() override {
    wait_ -= Time::deltaTime();
    if (wait_ > 0) return;
    // The wait starts at 0, so the first update already looks for a target. It is renewed before
    // the search, so an empty field is searched again only after the full interval.
    wait_ = every;
    GameObject* target = nullptr;
    float best = std::numeric_limits<float>::max();
    // The mask limits the search to the hazard layer. The turret stands for the centre of the
    // field, so the squared length of a position is enough to rank the rocks by distance.
    for (Collider2D* c : Physics2D::OverlapBoxAll({0, 0}, {60, 30}, 0, 1 << kHazardLayer)) {
      const float d = c->transform().position().xy().sqrMagnitude();
      if (d < best) {
        best = d;
        target = &c->gameObject();
      }
    }
    if (!target) return;
    const Vector2 at = target->transform().position().xy();
    // The muzzle sits 1.2 units from the rock on the side of the centre, so shots travel outward.
    const Vector2 from = at - at.normalized() * 1.2f;
    // Atan2 measures from the x axis while bullets fly along their up axis, hence the 90 degrees:
    // a rock straight above the muzzle gives 90 - 90 = 0, no turn.
    muzzle->SetPositionAndRotation(from, math::Atan2Deg(at.y - from.y, at.x - from.x) - 90.0f);
    Spawner::Instance->SpawnFromCertainPosition(PoolObjectType::Player_Bullets, *muzzle);
  }

 private:
  float wait_ = 0;
};

class HazardFieldTest : public HazardFixture {
 public:
  HazardFieldTest() {
    engine.RegisterTemplate(hazardtest::kTestStarTemplate,
                            [this](GameObject& o) { o.AddComponent<StandInStar>(dropped); });
    scene->BeginBuild();
    waves = BuildWaveSpawner(*scene);
    scene->EndBuild();
  }

  // Every pool of the hazards: nothing grew and every copy is either idle or in play.
  void ExpectNoLeaks() {
    // The container holds the copies whether idle or in play, so its child count rises if a pool
    // grows. The pool list holds the idle ones, so a copy returned twice, or to the wrong pool,
    // upsets the sum below.
    for (const PoolInfo& info : pooler->poolGroups.front().poolInfo) {
      SCOPED_TRACE(info.template_);
      EXPECT_EQ(info.container->childCount(), info.amount);
      EXPECT_EQ(static_cast<int>(info.pool.size()) + Active(info.type), info.amount);
    }
  }

  WaveSpawner waves;
  int dropped = 0;
};

TEST_F(HazardFieldTest, TheChallengeRecordsAreValidAndInTheirTableSlots) {
  Emitter& e = *waves.emitter;
  using T = PoolObjectType;
  // Pairs each record with the kind its slot must send, so two records swapped during the build
  // are caught.
  const std::pair<const ChallengeSelector*, T> slots[] = {
      {&e.redAsteroid, T::Red_Asteroid},
      {&e.ufos, T::Ufo},
      {&e.seeker, T::Seeker},
      {&e.brutaler, T::Brutaler},
      {&e.portaler, T::Portaler},
      {&e.bonusser, T::Bonusser},
      {&e.burger, T::Burger},
      {&e.hyperAsteroids, T::Hyper_Asteroid},
      {&e.ultraAsteroids, T::Ultra_Asteroids},
      {&e.greenAsteroids, T::Green_Asteroids},
      {&waves.eventor->blueAsteroids, T::asteroids_rain}};
  for (auto [record, kind] : slots) {
    const ChallengeSelector& c = *record;
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(c.type, kind);
    for (int v : {c.currentMinValue, c.currentMaxValue, c.allowedMinValue, c.allowedMaxValue,
                  c.maxIncrement}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 20);
    }
    for (float v : {c.minSpawnRate, c.maxSpawnRate, c.maxAllowedDecrement, c.minAllowedSpawnRate}) {
      EXPECT_GE(v, 0.1f);
      EXPECT_LE(v, 3.0f);
    }
    // Only the amounts must be in order. The rates are not checked for it, since a longest
    // interval may fall below the shortest one.
    EXPECT_LE(c.currentMinValue, c.currentMaxValue);
    EXPECT_LE(c.allowedMinValue, c.allowedMaxValue);
    EXPECT_FALSE(c.spawnPoints.empty());
  }
  // The first wave is gentle: one or two red rocks.
  EXPECT_EQ(e.redAsteroid.currentMinValue, 1);
  EXPECT_EQ(e.redAsteroid.currentMaxValue, 2);
  // Every spawn point lies inside the view, every rain point beyond it.
  for (Transform* p : waves.spawnPoints) {
    EXPECT_LT(std::fabs(p->position().x), 15.0f);
    EXPECT_LT(std::fabs(p->position().y), 8.5f);
  }
  // Being outside on one axis is enough: a point at (-16, 0) is off the left edge although its
  // height is within the view.
  for (Transform* p : waves.rainPoints)
    EXPECT_TRUE(std::fabs(p->position().x) > 15.0f || std::fabs(p->position().y) > 8.5f);
}

TEST_F(HazardFieldTest, EveryKindIsAHazardThatGoesBackToItsOwnPool) {
  Physics();
  struct Case {
    PoolObjectType kind;
    PoolObjectType leaves;
    int pieces;
  };
  using T = PoolObjectType;
  // Each row names a rock, the kind it leaves behind and how many. Larger rocks break into smaller
  // ones, and the smallest leave a star.
  const Case cases[] = {
      {T::Ultra_Asteroids, T::Orange_Asteroid, 3}, {T::Hyper_Asteroid, T::Yellow_Asteroid, 2},
      {T::Red_Asteroid, T::Orange_Asteroid, 2},    {T::Orange_Asteroid, T::Yellow_Asteroid, 2},
      {T::Yellow_Asteroid, T::Yellow_Stars, 1},    {T::Green_Asteroids, T::Blue_Asteroids, 2},
      {T::Blue_Asteroids, T::Yellow_Stars, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    GameObject& rock = Spawn(c.kind, {0, 0});
    EXPECT_EQ(rock.tag, Tags::kHazard);
    EXPECT_EQ(rock.layer, kHazardLayer);
    ASSERT_TRUE(
        Physics2D::OverlapCircle(rock.transform().position().xy(), 0.1f, 1 << kHazardLayer));
    // Pieces from earlier rows may still be in play, as with the orange rocks of the first and
    // third row, so the check compares against a count taken just before.
    const int before = Active(c.leaves);
    rock.GetComponent<AsteroidHealth>()->DestroyedByCharge();
    // No step lies between the hit and this check, so the pieces have to appear within the call
    // itself.
    EXPECT_EQ(Active(c.leaves), before + c.pieces);
    // 65 steps are 1.3 s, the time a destroyed rock is given to get back to its pool.
    Physics(65);
    const auto& free = Pool(c.kind).pool;
    // Looks for this very object, not just a matching count, so a rock that ended up in another
    // kind's pool fails here.
    EXPECT_NE(std::find(free.begin(), free.end(), &rock), free.end());
  }
  GameObject& meteor = Spawn(PoolObjectType::asteroids_rain, {-16, 0});
  EXPECT_EQ(meteor.tag, Tags::kHazard);
  EXPECT_EQ(meteor.layer, kHazardLayer);
  // 300 steps are 6 s, counted from a start just beyond the left edge.
  Physics(300);  // across the field and home
  const auto& free = Pool(PoolObjectType::asteroids_rain).pool;
  EXPECT_NE(std::find(free.begin(), free.end(), &meteor), free.end());
}

TEST_F(HazardFieldTest, WavesAdvanceUnderFireAndNothingLeaks) {
  GameObject& turretObject = scene->CreateObject("Turret");
  auto& turret = turretObject.AddComponent<Turret>();
  // Set before the first step, because the turret's update uses the muzzle as soon as it finds a
  // target.
  turret.muzzle = &scene->CreateObject("Muzzle").transform();
  Physics();
  // The first wave waits out its banner.
  EXPECT_EQ(waves.banner->text, "<bounce>Wave 1</wave>");
  EXPECT_TRUE(waves.bannerFeed->isPlaying());
  // Together with the step above this is 2.82 s, just before the first rocks are due; the next 20
  // steps reach 3.22 s.
  Physics(140);
  EXPECT_EQ(Active(PoolObjectType::Red_Asteroid), 0);
  Physics(20);  // 3 s in: the first red rocks are out (or already in pieces)
  EXPECT_GE(Active(PoolObjectType::Red_Asteroid) + Active(PoolObjectType::Orange_Asteroid), 1);

  int wavesSeen = 1;
  int lastWave = waves.emitter->wave;
  // One round is one second of play. Both the wave number and the pools are checked after each,
  // which ties a leak to the second in which it appeared.
  for (int second = 0; second < 120; ++second) {
    Physics(50);
    if (waves.emitter->wave != lastWave) {
      ++wavesSeen;
      lastWave = waves.emitter->wave;
      EXPECT_EQ(waves.banner->text, "<bounce>Wave " + std::to_string(lastWave) + "</wave>");
    }
    ExpectNoLeaks();
    // Stops at the first bad second, since a leaked copy would otherwise be reported again in each
    // round that follows.
    if (HasFailure()) return;
  }
  EXPECT_GE(wavesSeen, 5);
  EXPECT_GE(score->score, 5000);  // enough to open the UFO challenge
  EXPECT_GT(dropped, 20);         // the small rocks leave stars
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

}  // namespace

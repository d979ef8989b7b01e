#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "assets/SoundNames.h"
#include "hazards/BossFixture.h"
#include "hazards/BossShoot.h"
#include "hazards/Eventor.h"
#include "hazards/MaterialValueMovement.h"
#include "hazards/RandomMovement.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"

using namespace platform;
using namespace quorvel;

namespace {

constexpr const char* kFade = "_Fade";
constexpr const char* kScream = "_Scream";

// Picks between the two way points come from the queue (index 0 once it is empty); every other
// draw, such as the rain's or the scream's, yields its lower bound.
class WayPointDice : public RandomSource {
 public:
  std::deque<int> picks;
  int drawn = 0;
  WayPointDice() { Random::SetSource(this); }
  ~WayPointDice() override { Random::SetSource(nullptr); }
  WayPointDice(const WayPointDice&) = delete;
  WayPointDice& operator=(const WayPointDice&) = delete;
  int RangeInt(int lo, int hi) override {
    if (hi - lo != 2) return lo;
    ++drawn;
    if (picks.empty()) return lo;
    const int v = picks.front();
    picks.pop_front();
    return v;
  }
  float RangeFloat(float lo, float) override { return lo; }
};

// A boss at the origin with its entry, mover and gun (the last two off), and a wave spawner
// whose every rain puts one bullet on a far spot and then waits long: the bullets there count
// the rains.
class BossMovementTest : public bosstest::BossFixture {
 public:
  BossMovementTest() {
    GameObject& waves = scene->CreateObject("Waves");
    eventor = &waves.AddComponent<Eventor>();
    rainSpot = &scene->CreateObject("Rain Spot").transform();
    rainSpot->SetPosition({100, 100, 0});
    ChallengeSelector& rain = eventor->blueAsteroids;
    rain.type = PoolObjectType::Boss_Bullets;
    rain.currentMinValue = rain.currentMaxValue = rain.allowedMinValue = rain.allowedMaxValue = 1;
    rain.minSpawnRate = rain.maxSpawnRate = rain.minAllowedSpawnRate = 100;
    rain.spawnPoints = {rainSpot};

    boss = &scene->CreateObject("Boss");
    look = Material::Create("Boss");
    entry = &boss->AddComponent<MaterialValueMovement>();
    mover = &boss->AddComponent<RandomMovement>();
    gun = &boss->AddComponent<BossShoot>();
    mover->SetEnabled(false);
    gun->SetEnabled(false);
    entry->SetEnabled(false);  // the tests start it
    entry->randomMovement = mover;
    entry->bossShoot = gun;
    entry->targetMaterial = look;
    entry->propertyName = kFade;
    gun->burgerCooldown = 100;
    mover->mat = look;
    mover->propertyName = kScream;
    mover->hazardEventor = eventor;
    for (float x : {5.0f, 0.0f}) {
      Transform& p = scene->CreateObject("Way Point").transform();
      p.SetPosition({x, 0, 0});
      mover->points.push_back(&p);
    }
    Built();
  }

  [[nodiscard]] int Rains() const {
    int n = 0;
    for (GameObject* o : Shots()) n += o->transform().position() == rainSpot->position() ? 1 : 0;
    return n;
  }
  [[nodiscard]] float X() const { return boss->transform().position().x; }
  [[nodiscard]] float Scream() const { return look->GetFloat(kScream); }
  // Steps to `t` seconds after the start.
  void StepTo(double t) {
    const int frames = static_cast<int>(t / kFrame + 0.5) - elapsed_;
    Step(frames);
    elapsed_ += frames;
  }

  WayPointDice dice;
  Eventor* eventor = nullptr;
  Transform* rainSpot = nullptr;
  GameObject* boss = nullptr;
  std::shared_ptr<Material> look;
  MaterialValueMovement* entry = nullptr;
  RandomMovement* mover = nullptr;
  BossShoot* gun = nullptr;

 private:
  int elapsed_ = 0;
};

// 1 to -0.355 over 2 s; the mover and the gun come on only once the value is within 0.01.
TEST_F(BossMovementTest, TheEntryFadesAndThenStartsTheBoss) {
  struct Sample {
    double t;
    float value;
    bool on;
  };
  entry->SetEnabled(true);
  for (const Sample& s : std::vector<Sample>{{0.5, 0.66125f, false},
                                             {1.0, 0.3225f, false},
                                             {1.875, -0.2703125f, false},
                                             {1.984375, -0.3444141f, false},
                                             {2.0, -0.355f, true},
                                             {4.0, -0.355f, true}}) {
    StepTo(s.t);
    EXPECT_NEAR(look->GetFloat(kFade), s.value, 1e-4f) << "at " << s.t << " s";
    EXPECT_EQ(mover->enabled(), s.on) << "at " << s.t << " s";
    EXPECT_EQ(gun->enabled(), s.on) << "at " << s.t << " s";
  }
  EXPECT_TRUE(entry->hasReachedEndValue);
  EXPECT_FLOAT_EQ(entry->timeElapsed, 2.0f);  // never counted on after the end
}

TEST_F(BossMovementTest, APauseFreezesTheEntryAndAMissingMaterialSkipsIt) {
  entry->SetEnabled(true);
  StepTo(1.0);
  Time::SetTimeScale(0);
  Step(300);
  EXPECT_NEAR(look->GetFloat(kFade), 0.3225f, 1e-4f);
  Time::SetTimeScale(1);
  StepTo(2.0);
  EXPECT_TRUE(mover->enabled());

  MaterialValueMovement& bare =
      scene->CreateObject("Other Boss").AddComponent<MaterialValueMovement>();
  bare.randomMovement = mover;
  bare.targetMaterial = nullptr;
  Step(300);
  EXPECT_FLOAT_EQ(bare.timeElapsed, 0.0f);
  EXPECT_FALSE(bare.hasReachedEndValue);
}

// Way points 5 and 0 on x, picked 5, 0, 5: a 1 s flight, a scream whose rain begins 1 s after
// the arrival, a 2 s stay, and on.
TEST_F(BossMovementTest, TheBossWandersScreamsAndRains) {
  struct Sample {
    double t;
    float x;
    int rains;
    bool screaming;  // the flash is up
  };
  dice.picks = {0, 1, 0};
  Hush();
  mover->SetEnabled(true);
  EXPECT_EQ(mover->targetPoint, mover->points[0]);
  for (const Sample& s : std::vector<Sample>{{0.5, 2.5f, 0, false},
                                             {1.5, 5.0f, 0, true},
                                             {2.5, 5.0f, 1, true},
                                             {3.5, 2.5f, 1, false},
                                             {4.5, 0.0f, 1, true},
                                             {5.5, 0.0f, 2, true},
                                             {6.5, 2.5f, 2, false}}) {
    StepTo(s.t);
    EXPECT_NEAR(X(), s.x, 0.3f) << "at " << s.t << " s";
    EXPECT_EQ(Rains(), s.rains) << "at " << s.t << " s";
    EXPECT_EQ(Scream() > 0, s.screaming) << "at " << s.t << " s";
    // The group's first sound, as the dice say, half a second into the first scream.
    if (s.t == 1.5) {
      EXPECT_TRUE(Playing(SoundNames::kBossScream1));
    }
  }
  EXPECT_EQ(dice.drawn, 3);
}

TEST_F(BossMovementTest, AFlightEndsExactlyOnItsPointAndTheFlashPeaksAtTheRain) {
  mover->points.resize(1);
  mover->points[0]->SetPosition({3.04f, 0, 0});
  mover->SetEnabled(true);
  StepTo(0.7);
  EXPECT_EQ(boss->transform().position(), mover->points[0]->position());
  for (int i = 0; i < 64 * 3 && Rains() == 0; ++i) Step(1);
  EXPECT_EQ(Rains(), 1);
  EXPECT_FLOAT_EQ(Scream(), 1.0f);
}

// One way point: one flight, then a scream and a rain about every waitTime; 0.5 s stays make
// the 2 s screams overlap, each with its own rain.
TEST_F(BossMovementTest, OneWayPointScreamsEveryStay) {
  mover->points.resize(1);
  mover->waitTime = 0.5f;
  mover->SetEnabled(true);
  StepTo(1.0);  // arrived
  EXPECT_EQ(Rains(), 0);
  StepTo(4.05);  // rains 1 s after arrivals at 1, 1.5, 2, 2.5 and 3 s
  EXPECT_EQ(Rains(), 5);
  EXPECT_FLOAT_EQ(X(), 5.0f);
  EXPECT_GT(mover->runningRoutineCount(), 2);
}

TEST_F(BossMovementTest, SwitchingOffStopsEverythingForGood) {
  mover->SetEnabled(true);
  StepTo(1.5);  // mid-scream
  const float flash = Scream();
  ASSERT_GT(flash, 0.0f);
  mover->SetEnabled(false);
  EXPECT_EQ(mover->runningRoutineCount(), 0);
  mover->SetEnabled(true);  // does not start again
  StepTo(6.0);
  EXPECT_EQ(Rains(), 0);
  EXPECT_FLOAT_EQ(Scream(), flash);
  EXPECT_FLOAT_EQ(X(), 5.0f);
}

TEST_F(BossMovementTest, NoWayPointsNoMaterialOrAPauseHoldTheBoss) {
  RandomMovement& still = scene->CreateObject("Still").AddComponent<RandomMovement>();
  still.hazardEventor = eventor;
  StepTo(1.0);
  EXPECT_EQ(still.runningRoutineCount(), 0);

  mover->mat = nullptr;
  mover->SetEnabled(true);
  StepTo(2.0);
  Time::SetTimeScale(0);
  const int routines = mover->runningRoutineCount();
  Step(300);
  EXPECT_FLOAT_EQ(X(), 5.0f);
  EXPECT_EQ(mover->runningRoutineCount(), routines);
  Time::SetTimeScale(1);
  StepTo(10.0);
  EXPECT_EQ(Rains(), 0);
  EXPECT_FLOAT_EQ(Scream(), 0.0f);
}

}  // namespace

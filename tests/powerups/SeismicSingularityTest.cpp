/*
 * Fires two powers on a simulated field and follows them, at 64 frames a second, from the trigger
 * to the return to the pool. The seismic charge pulses, then its ring is switched on, grows,
 * destroys rocks and goes back, which unlocks the pause. The singularity sends out a spark that
 * gives way to a hole, which pulls, kills, closes and goes back after a tail. The fixture
 * registers its templates, adds the pools that name them, and only then opens the field and sets
 * up the powers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/SoundNames.h"
#include "hazards/AsteroidHealth.h"
#include "hazards/AsteroidsSucker.h"
#include "platform/core/Time.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/LayerMask.h"
#include "powerups/Charge.h"
#include "powerups/PowerUpField.h"
#include "powerups/SeismicChargeDeploy.h"
#include "powerups/SeismicChargePowerUp.h"
#include "powerups/Singularity.h"
#include "powerups/SingularityPowerUp.h"
#include "powerups/SingularityTrayectory.h"
#include "scenes/HazardSetup.h"

using namespace platform;
using namespace quorvel;

namespace {

namespace N = SoundNames;

// The power-up field with small rocks from the real template, an owned seismic charge (its ring
// grows 4 a second up to 8 and fades over its last 2; the pulse keeps its defaults) and an owned
// singularity (its spark flies 0.5 s at 4 from the ship's nose; the hole stays open 2 s, pulls
// within 3 and kills within 0.5).
class SeismicSingularityTest : public poweruptest::PowerUpField {
 public:
  SeismicSingularityTest() {
    RegisterHazardTemplates(engine);
    engine.RegisterTemplate("Test Charge", [](GameObject& o) {
      o.tag = std::string(Tags::kSeismicCharge);
      o.AddComponent<Rigidbody2D>();
      o.AddComponent<CircleCollider2D>().SetTrigger(true);
      GameObject& picture = o.scene().CreateObject("Picture", &o.transform());
      GameObject& ring = o.scene().CreateObject("Sprite", &o.transform());
      ring.AddComponent<SpriteRenderer>().color = Color(1, 0.8f, 0.4f, 1);
      auto& blast = o.AddComponent<Charge>();
      blast.rangeSpeed = 4;
      blast.rangeMax = 8;
      blast.fadeRange = 2;
      blast.primaryCharge = &o.transform();
      // The ring waits disabled until the pulse is over. The tests read this flag as the end of
      // the pulse, so a ring that started enabled would end the sampling loop before its first
      // frame.
      blast.SetEnabled(false);
      auto& deploy = o.AddComponent<SeismicChargeDeploy>();
      deploy.charge = &blast;
      deploy.chargeSprite = &picture.transform();
    });
    engine.RegisterTemplate("Test Ignite", [](GameObject& o) {
      auto& flight = o.AddComponent<SingularityTrayectory>();
      flight.rb = &o.AddComponent<Rigidbody2D>();
      flight.speed = 4;
      flight.timeBeforeExplode = 0.5f;
    });
    engine.RegisterTemplate("Test Hole", [](GameObject& o) {
      o.AddComponent<Rigidbody2D>();
      auto& effect = Quiet(o);
      GameObject& kill = o.scene().CreateObject("Kill", &o.transform());
      kill.tag = std::string(Tags::kSingularity);
      auto& col = kill.AddComponent<CircleCollider2D>();
      col.SetRadius(0.5f);
      col.SetTrigger(true);
      col.SetEnabled(false);
      auto& hole = o.AddComponent<Singularity>();
      hole.blackHolePoint = &o.transform();
      hole.range = 3;
      hole.hazards = 1 << kHazardLayer;
      hole.blackHoleEffect = &effect;
      hole.duration = 2;
      hole.col = &col;
    });
    AddPool(PoolObjectType::Charge, "Test Charge", 2, "Power-ups");
    AddPool(PoolObjectType::SingularityIgnite, "Test Ignite", 2, "Power-ups");
    AddPool(PoolObjectType::Singularity, "Test Hole", 2, "Power-ups");
    AddPool(PoolObjectType::Yellow_Asteroid, kYellowAsteroidTemplate, 12, "Hazards");
    // Made ahead of Open() and of any Rock() call, since the pull test needs it to come before the
    // rocks in the query. It stays inactive at y = 40 so that the other tests never meet it.
    blocker = &Unhurtable({0, 40, 0});
    blocker->SetActive(false);
    Open();
    ship->transform().SetPosition({0, 0, 0});
    profile->bomb = profile->singularity = true;
    seismic = &AddPowerUp<SeismicChargePowerUp>(100);
    seismic->player = &ship->transform();
    GameObject& nose = scene->CreateObject("Nose", &ship->transform());
    nose.transform().SetLocalPosition({0, 0.5f, 0});
    singularity = &AddPowerUp<SingularityPowerUp>(100);
    singularity->singularitySpawnPoint = &nose.transform();
  }

  // A small rock at rest where it is put.
  AsteroidHealth& Rock(Vector3 at) {
    GameObject& o = Spawn(PoolObjectType::Yellow_Asteroid, at);
    auto* rb = o.GetComponent<Rigidbody2D>();
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
    return *o.GetComponent<AsteroidHealth>();
  }
  void Still(AsteroidHealth& rock, Vector3 at) {
    rock.transform().SetPosition(at);
    rock.gameObject().GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  }
  // A hazard without health, like the boss, a special hazard or a bullet.
  GameObject& Unhurtable(Vector3 at) {
    // It carries neither AsteroidHealth nor AsteroidsSucker, yet has the hazards' tag and layer,
    // so a search for hazards finds it. The ring has to pass over it and the pull has to stop at
    // it.
    GameObject& o = scene->CreateObject("Boss");
    o.tag = std::string(Tags::kHazard);
    o.layer = kHazardLayer;
    o.transform().SetPosition(at);
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().SetTrigger(true);
    return o;
  }
  template <class T>
  T* Live() {
    // Inactive objects, such as those waiting in a pool, are skipped. The component's own enabled
    // flag is not looked at, so a Charge still waiting for its pulse to end is found as well. With
    // two charges out, the first in scene order is returned.
    for (const auto& o : scene->objects())
      if (o->activeInHierarchy())
        if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  void FireSeismic() {
    // The meter is filled first so that a test can fire again without waiting for it.
    seismic->bar.powerUpAmount = 100;
    seismic->CheckIfWeCanTrigger();
  }
  bool PauseLocked() const { return !feedbacks->alphaGroup->interactable; }

  SeismicChargePowerUp* seismic = nullptr;
  SingularityPowerUp* singularity = nullptr;
  GameObject* blocker = nullptr;  // on the hazard layer, older than every rock, no pull
};

// The scale is sampled after each frame until the ring is enabled, so sample i shows the time (i +
// 1) / 64 s. Index 31 is 0.5 s, 63 is 1 s and 95 is 1.5 s, the ends of the first three phases.
TEST_F(SeismicSingularityTest, TheChargePulsesTwiceThenItsRingStarts) {
  FireSeismic();
  auto* deploy = Live<SeismicChargeDeploy>();
  ASSERT_NE(deploy, nullptr);
  auto* ring = deploy->gameObject().GetComponent<Charge>();
  EXPECT_TRUE(PauseLocked());
  EXPECT_EQ(deploy->transform().localScale().x, 0.0f) << "the first frame shows the start";
  // Four phases of 0.5 s (32 frames): up to 1.1, down to 0, up to 0.2, down to 0.
  std::vector<float> scale;
  while (!ring->enabled() && scale.size() < 200) {
    Step(1);
    scale.push_back(deploy->transform().localScale().x);
  }
  ASSERT_EQ(scale.size(), 128u) << "2 s of pulse, then the ring";
  // The index counts from the start of the whole run. The end is exclusive, so 64 to 127 leaves
  // out sample 127, which already belongs to the ring.
  const auto peak = [&](int from, int to) {
    return std::max_element(scale.begin() + from, scale.begin() + to) - scale.begin();
  };
  EXPECT_FLOAT_EQ(scale[peak(0, 64)], 1.1f);
  EXPECT_NEAR(static_cast<double>(peak(0, 64)), 31, 1) << "at 0.5 s";
  EXPECT_FLOAT_EQ(scale[63], 0.0f) << "back to nothing at 1 s";
  EXPECT_FLOAT_EQ(scale[peak(64, 127)], 0.2f);
  EXPECT_NEAR(static_cast<double>(peak(64, 127)), 95, 1) << "at 1.5 s";
  EXPECT_NEAR(scale[126], 0.0f, 0.01f) << "shrinking to nothing at 2 s";
  EXPECT_FLOAT_EQ(scale.back(), 0.1f) << "the ring grows under a tenth-size charge";
  EXPECT_TRUE(Sound(N::kSeismic).isPlaying());
  EXPECT_FALSE(deploy->isScaling);
}

TEST_F(SeismicSingularityTest, KeyLReplaysThePulseWithoutTouchingTheRing) {
  FireSeismic();
  auto* deploy = Live<SeismicChargeDeploy>();
  auto* ring = deploy->gameObject().GetComponent<Charge>();
  Keyboard::SetKey(Key::L, true);
  Step(1);
  Keyboard::SetKey(Key::L, false);
  StepSeconds(2.0625);  // one pulse only: L during a pulse is ignored
  ASSERT_TRUE(ring->enabled());
  StepSeconds(0.5);
  const float rangeBefore = ring->range;
  Keyboard::SetKey(Key::L, true);
  Step(1);
  Keyboard::SetKey(Key::L, false);
  EXPECT_TRUE(deploy->isScaling) << "the pulse plays again on the charge's scale";
  StepSeconds(0.5);
  // 0.515625 s is 33 frames: the one with the key down and the 32 of the next half second. At 4 a
  // second the range gains 2.0625, as if L had not been pressed.
  EXPECT_NEAR(ring->range, rangeBefore + 4 * 0.515625f, 0.1f) << "growing on";
  EXPECT_GT(deploy->transform().localScale().x, 0.5f) << "in the pulse's first swell";
  StepSeconds(0.875);  // 1.9375 s of growth in all
  EXPECT_TRUE(ring->gameObject().activeSelf());
  StepSeconds(0.125);
  EXPECT_FALSE(ring->gameObject().activeSelf()) << "the ring ends when it always does";
}

// The rocks at 2 and 3.5 have to go and the one at 6 has to stay although rangeMax is 8, so range
// is not the distance from the centre at which the ring strikes.
TEST_F(SeismicSingularityTest, TheRingDestroysRocksOnceAndSparesWhatHasNoHealth) {
  AsteroidHealth& nearRock = Rock({2, 0, 0});
  AsteroidHealth& farRock = Rock({3.5f, 0, 0});
  AsteroidHealth& beyond = Rock({6, 0, 0});
  GameObject& boss = Unhurtable({-2, 0, 0});
  ship->transform().SetPosition({0, 0, 0});
  FireSeismic();
  auto* ring = Live<Charge>() ? Live<Charge>()
                              : Live<SeismicChargeDeploy>()->gameObject().GetComponent<Charge>();
  ship->transform().SetPosition(kFarAway);
  // The bound is 128 frames of pulse, 128 of growth (8 at 4 a second is 2 s) and 4 to spare. The
  // loop ends earlier if the charge goes back.
  for (int i = 0; i < 128 + 64 * 2 + 4 && ring->gameObject().activeSelf(); ++i) {
    Step(1);
    Still(nearRock, {2, 0, 0});
    if (farRock.state == AsteroidHealth::State::Alive) Still(farRock, {3.5f, 0, 0});
    Still(beyond, {6, 0, 0});
    if (ring->enabled()) {
      const auto& seen = ring->hazards;
      // A collider may stand in the ring's list once only, however many frames it spends inside.
      for (Collider2D* c : seen) EXPECT_EQ(std::count(seen.begin(), seen.end(), c), 1);
    }
  }
  EXPECT_FALSE(ring->gameObject().activeSelf()) << "back in the pool after 2 s of growth";
  EXPECT_EQ(nearRock.state, AsteroidHealth::State::Destroyed);
  EXPECT_EQ(farRock.state, AsteroidHealth::State::Destroyed);
  EXPECT_EQ(beyond.state, AsteroidHealth::State::Alive) << "outside the largest ring";
  EXPECT_TRUE(boss.activeSelf());
  EXPECT_FALSE(PauseLocked());
  // The return has to clear the list and the range, or the pooled object would start its next ring
  // with old hits and an old size.
  EXPECT_TRUE(ring->hazards.empty());
  EXPECT_EQ(ring->range, 0.0f);
}

// The lock is not counted per charge. The first is fired at 0 s and the second at 1 s; at 4.125 s
// the first has finished its 4 s while the second, 3.125 s old, still has its ring growing, and
// the pause is already free.
TEST_F(SeismicSingularityTest, TheFirstRingsEndUnlocksThePauseWithAnotherChargeOut) {
  FireSeismic();
  StepSeconds(1);
  FireSeismic();
  EXPECT_TRUE(PauseLocked());
  StepSeconds(3.125);  // the first charge's 2 s pulse and 2 s ring are over
  EXPECT_FALSE(PauseLocked());
  EXPECT_NE(Live<SeismicChargeDeploy>(), nullptr) << "the second is still out";
}

TEST_F(SeismicSingularityTest, WhilePausedTheChargeStandsStillAndThePauseStaysLocked) {
  FireSeismic();
  StepSeconds(0.25);
  auto* deploy = Live<SeismicChargeDeploy>();
  Time::SetTimeScale(0);
  Step(1);  // the frame's step was already counted
  const float scale = deploy->transform().localScale().x;
  // Only about 1.75 s of the pulse were left, so a charge running on unscaled time would have
  // moved on to its ring within these 3 s.
  StepSeconds(3);
  EXPECT_EQ(deploy->transform().localScale().x, scale);
  EXPECT_TRUE(PauseLocked());
  Time::SetTimeScale(1);
}

// A ring that has gone back is parked at the origin with a size of zero: it touches nothing
// there, even in the frame of its return.
TEST_F(SeismicSingularityTest, AReturnedRingActsNowhere) {
  // The charge is fired 20 away, far beyond its largest ring, so only a ring parked at the origin
  // could reach this rock.
  AsteroidHealth& parked = Rock({0, 0, 0});
  ship->transform().SetPosition({20, 0, 0});
  FireSeismic();
  ship->transform().SetPosition(kFarAway);
  StepSeconds(4.25);
  Still(parked, {0, 0, 0});
  EXPECT_EQ(Live<Charge>(), nullptr);
  EXPECT_EQ(parked.state, AsteroidHealth::State::Alive);
}

TEST_F(SeismicSingularityTest, TheSparkFliesThenTheHoleOpensWhereItGot) {
  ship->transform().SetPosition({0, 0, 0});
  singularity->CheckIfWeCanTrigger();
  EXPECT_TRUE(Sound(N::kSingularityShoot).isPlaying());
  auto* spark = Live<SingularityTrayectory>();
  ASSERT_NE(spark, nullptr);
  ship->transform().SetPosition(kFarAway);
  EXPECT_NEAR(spark->transform().position().y, 0.5f, 1e-4) << "from the nose";
  StepSeconds(0.375);
  EXPECT_EQ(Live<Singularity>(), nullptr) << "still flying";
  StepSeconds(0.25);
  EXPECT_EQ(Live<SingularityTrayectory>(), nullptr) << "the spark went back";
  Singularity* hole = Live<Singularity>();
  ASSERT_NE(hole, nullptr);
  EXPECT_NEAR(hole->transform().position().x, 0, 1e-3);
  // The nose is at 0.5 and the spark covers 4 × 0.5 = 2, so the hole opens near y = 2.5. The
  // tolerance of 0.1 allows for one frame of flight, 4 / 64 = 0.0625.
  EXPECT_NEAR(hole->transform().position().y, 0.5f + 4 * 0.5f, 0.1f);
  EXPECT_TRUE(Sound(N::kSingularity).isPlaying());
  EXPECT_TRUE(hole->hole);
}

// Spawned directly, without a spark, the hole ages from the spawn: the checks fall at 0.25 s
// (open), 2.125 s (closed after 2), 3.125 s (in the tail) and 5.25 s (past 2 + 3).
TEST_F(SeismicSingularityTest, TheHoleKillsWhileOpenLingersThreeSecondsAndGoesBack) {
  Spawn(PoolObjectType::Singularity, {0, 0, 0});
  Singularity* hole = Live<Singularity>();
  ASSERT_NE(hole, nullptr);
  AsteroidHealth& touching = Rock({0.3f, 0, 0});
  StepSeconds(0.25);
  EXPECT_EQ(touching.state, AsteroidHealth::State::Destroyed);
  EXPECT_TRUE(hole->col->enabled());
  StepSeconds(1.875);  // past 2 s: closed
  EXPECT_FALSE(hole->hole);
  EXPECT_FALSE(hole->col->enabled());
  AsteroidHealth& late = Rock({0.2f, 0, 0});
  StepSeconds(1);
  EXPECT_EQ(late.state, AsteroidHealth::State::Alive) << "the tail kills nothing";
  EXPECT_TRUE(hole->gameObject().activeSelf());
  StepSeconds(2.125);
  EXPECT_FALSE(hole->gameObject().activeSelf()) << "3 s after closing";
  Time::SetTimeScale(1);
}

// The hole goes through the colliders in query order and stops at the first without an
// AsteroidsSucker, so one such hazard in range keeps the pull from those listed after it. The rock
// at 5 is beyond the range of 3 in both halves.
TEST_F(SeismicSingularityTest, ThePullStopsAtTheFirstColliderWithoutAPull) {
  Spawn(PoolObjectType::Singularity, {0, 0, 0});
  AsteroidHealth& left = Rock({2, 0, 0});
  AsteroidHealth& right = Rock({-2, 0, 0});
  AsteroidHealth& outside = Rock({0, 5, 0});
  auto pulled = [](AsteroidHealth& r) {
    return r.gameObject().GetComponent<AsteroidsSucker>()->enabled();
  };
  blocker->transform().SetPosition({0, 2, 0});  // older than the rocks: first in the query
  blocker->SetActive(true);
  Step(2);
  EXPECT_FALSE(pulled(left));
  EXPECT_FALSE(pulled(right));
  blocker->transform().SetPosition({0, 20, 0});
  Step(2);
  EXPECT_TRUE(pulled(left));
  EXPECT_TRUE(pulled(right));
  EXPECT_FALSE(pulled(outside));
}

TEST_F(SeismicSingularityTest, WhilePausedTheSparkAndTheHoleWait) {
  singularity->CheckIfWeCanTrigger();
  Time::SetTimeScale(0);
  // This is four times the spark's flight, and the later 5 s exceed the hole's 2 s: on unscaled
  // time both would be over.
  StepSeconds(2);
  EXPECT_NE(Live<SingularityTrayectory>(), nullptr);
  Time::SetTimeScale(1);
  StepSeconds(0.625);
  Singularity* hole = Live<Singularity>();
  ASSERT_NE(hole, nullptr);
  Time::SetTimeScale(0);
  StepSeconds(5);
  EXPECT_TRUE(hole->hole);
  Time::SetTimeScale(1);
}

}  // namespace

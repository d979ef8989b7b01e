/*
 * Checks pooled pick-ups from spawn to return: the ship is moved onto one, frames of 1/64 s run
 * until it reports the contact, and score, sound, effects and the timed return are read. A taken
 * pick-up hides its sprite and collider at once but stays active until its wait is over, and the
 * return has to reset it for the next spawn. A star also expires and can be pulled by its sucker,
 * while the bonus star and the double shot wait without limit. The last test compares a star's
 * spin, bit for bit, with that of a body that is really turned.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "platform/render/SpriteRenderer.h"
#include "powerups/DoubleShootPowerUp.h"
#include "powerups/PickupTestField.h"
#include "powerups/Star.h"
#include "powerups/StarBonus.h"
#include "powerups/StarSucker.h"

using namespace platform;
using namespace quorvel;

namespace {

// Nothing plays by itself here, so isPlaying() is true only after the code under test has started
// the system.
ParticleSystem& Quiet(GameObject& o) {
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  return ps;
}

CircleCollider2D& Trigger(GameObject& o) {
  o.AddComponent<Rigidbody2D>();
  auto& c = o.AddComponent<CircleCollider2D>();
  c.SetRadius(0.3f);
  c.SetTrigger(true);
  return c;
}

// What a star's spin used to be: the object turned, its body teleported along every frame.
class TurnedBody : public Component {
 public:
  float speed = 0;
  void Update() override { transform().Rotate(speed * Time::deltaTime()); }
};

// Pick-ups with round values: a star lives 2 s and takes 1 s to go back once taken.
class StarPickupsTest : public pickuptest::PickupTestField {
 public:
  StarPickupsTest() {
    engine.RegisterTemplate("Star", [](GameObject& o) {
      auto& col = Trigger(o);
      auto& sucker = o.AddComponent<StarSucker>();
      sucker.force = 4;
      sucker.increaseBySeconds = 8;
      // The pull is off until something switches it on; the tests do so by hand, and expect it off
      // again after a take or an expiry.
      sucker.SetEnabled(false);
      auto& s = o.AddComponent<Star>();
      s.sucker = &sucker;
      s.type = PoolObjectType::Yellow_Stars;
      s.rotationSpeed = 64;
      s.backToPool = 1;
      s.starLifeTime = 2;
      s.sr = &o.AddComponent<SpriteRenderer>();
      s.col = &col;
      s.vfx = &Quiet(o);
    });
    engine.RegisterTemplate("Bonus Star", [](GameObject& o) {
      auto& col = Trigger(o);
      auto& b = o.AddComponent<StarBonus>();
      b.col = &col;
      b.sr = &o.AddComponent<SpriteRenderer>();
      // Each system on its own child: playing or stopping one plays or stops those below it.
      auto child = [&o](const char* name) -> GameObject& {
        return o.scene().CreateObject(name, &o.transform());
      };
      b.collectedParticles = &Quiet(child("Collected"));
      b.starsParticles = {&Quiet(child("Sparkle A")), &Quiet(child("Sparkle B"))};
      // Has to come after Quiet(), which clears looping. The sparkles go on until they are
      // stopped, so the test can see the take stop them.
      for (auto* ps : b.starsParticles) ps->looping = true;
    });
    engine.RegisterTemplate("Double Shoot", [](GameObject& o) {
      auto& col = Trigger(o);
      auto& d = o.AddComponent<DoubleShootPowerUp>();
      d.col = &col;
      d.sr = {&o.AddComponent<SpriteRenderer>(), &o.AddComponent<SpriteRenderer>()};
      d.ps = &Quiet(o);
    });
    // The sizes matter to the tests: Idle() has to be back at 4 stars or 2 bonus stars once the
    // pick-ups have returned.
    AddPool(PoolObjectType::Yellow_Stars, "Star", 4);
    AddPool(PoolObjectType::Bonus_Star, "Bonus Star", 2);
    AddPool(PoolObjectType::Double_Shoots, "Double Shoot", 2);
    Open();
  }

  Star& SpawnStar(Vector3 at = {0, 0, 0}) {
    return *Spawn(PoolObjectType::Yellow_Stars, at).GetComponent<Star>();
  }
  int TakeStar(Star& s) {
    return Touch(s.transform().position(), [&] { return s.state == Star::State::Taken; });
  }
};

// Score, run stars and profile stars are compared as differences, since both passes add to the
// same totals. With a memento of 3 the star gives 150 points but still counts as one star.
TEST_F(StarPickupsTest, StarScoresFiftyTimesTheMultiplierAndCountsOnce) {
  for (int memento : {1, 3}) {
    bonus->memento = memento;
    const int scoreBefore = score->GetScore();
    const int profileBefore = profile->Stars();
    const int runBefore = score->GetStars();
    Star& s = SpawnStar({3, 1, 0});
    ASSERT_GT(TakeStar(s), 0);
    EXPECT_EQ(score->GetScore() - scoreBefore, 50 * memento);
    EXPECT_EQ(score->GetStars() - runBefore, 1);
    EXPECT_EQ(profile->Stars() - profileBefore, 1);
    EXPECT_FALSE(s.sr->enabled());
    EXPECT_FALSE(s.col->enabled());
    EXPECT_TRUE(s.vfx->isPlaying());
    EXPECT_TRUE(AnyStarSound());

    // A second contact in the same sequence does nothing.
    s.OnTriggerEnter2D(*ship->GetComponent<Collider2D>());
    EXPECT_EQ(score->GetScore() - scoreBefore, 50 * memento);
    EXPECT_EQ(score->GetStars() - runBefore, 1);
    ShipAway();
    // 70 frames exceed the 64 that the return takes, so the second pass starts with this star back
    // in the pool.
    Step(70);
    EXPECT_FALSE(s.gameObject().activeSelf());
  }
}

TEST_F(StarPickupsTest, StarReturnsAfterItsEffectOrExpiresUntaken) {
  Star& taken = SpawnStar();
  const int frames = TakeStar(taken);
  ASSERT_GT(frames, 0);
  ShipAway();
  // The take's own frame counts: 64 frames of 1/64 s from it.
  Step(62);
  EXPECT_TRUE(taken.gameObject().activeSelf());
  Step(1);
  EXPECT_FALSE(taken.gameObject().activeSelf());
  EXPECT_EQ(Idle(PoolObjectType::Yellow_Stars), 4);
  EXPECT_EQ(taken.state, Star::State::Visible) << "reset by the return";
  EXPECT_TRUE(taken.sr->enabled());
  EXPECT_TRUE(taken.col->enabled());

  Star& left = SpawnStar({5, 5, 0});
  const int scoreBefore = score->GetScore();
  // The life of 2 s is 128 frames: after 127 the star is still there and has turned 64 × 127 / 64
  // = 127 degrees.
  Step(127);
  EXPECT_TRUE(left.gameObject().activeSelf());
  EXPECT_NEAR(left.transform().rotation(), 127, 1e-3) << "spins at 64 degrees per second";
  Step(1);
  EXPECT_FALSE(left.gameObject().activeSelf()) << "expired at 2 s";
  EXPECT_EQ(score->GetScore(), scoreBefore);
}

TEST_F(StarPickupsTest, PullRampsUpAndEndsWithTheStar) {
  ship->transform().SetPosition({8, 0, 0});
  Star& s = SpawnStar({0, 0, 0});
  auto* pull = s.gameObject().GetComponent<StarSucker>();
  EXPECT_FALSE(pull->enabled());
  pull->SetEnabled(true);
  // Frame by frame: move by internalForce × dt of the way, then ramp by 8 × dt up to 4.
  const float dt = 1.0f / 64;
  float x = 0, rate = 0;
  // The move uses the rate from before the ramp, so the first frame moves nothing and leaves a
  // rate of 0.125; the second moves 8 × 0.125 / 64 = 0.015625. The rate reaches 4 after 32 frames,
  // and the last 8 check that it holds there.
  for (int frame = 0; frame < 40; ++frame) {
    Step(1);
    x += (8 - x) * std::min(1.0f, rate * dt);
    if (rate < 4) rate += 8 * dt;
    ASSERT_NEAR(pull->internalForce, rate, 1e-5) << frame;
    ASSERT_NEAR(s.transform().position().x, x, 1e-4) << frame;
  }
  EXPECT_EQ(pull->internalForce, 4) << "the ramp stopped at force";

  // Touched while pulled: the pull ends at once and its rate resets.
  ship->transform().SetPosition(s.transform().position());
  Step(4);
  ASSERT_EQ(s.state, Star::State::Taken);
  EXPECT_FALSE(pull->enabled());
  EXPECT_EQ(pull->internalForce, 0);

  // Expiring while pulled: back to the pool with the rate at 0.
  ShipAway();
  Step(70);
  Star& other = SpawnStar({-3, 0, 0});
  auto* otherPull = other.gameObject().GetComponent<StarSucker>();
  otherPull->force = 0.5f;  // a slow pull: it does not reach the ship in time
  otherPull->SetEnabled(true);
  // One frame short of its life the star is still pulled at a rate above 0, so the zero checked
  // after the next frame comes from the expiry.
  Step(127);
  EXPECT_EQ(other.state, Star::State::Visible);
  EXPECT_GT(otherPull->internalForce, 0);
  Step(1);
  EXPECT_FALSE(other.gameObject().activeSelf());
  EXPECT_FALSE(otherPull->enabled());
  EXPECT_EQ(otherPull->internalForce, 0);
}

TEST_F(StarPickupsTest, BonusStarRaisesTheMultiplierAndNeverExpires) {
  GameObject& o = Spawn(PoolObjectType::Bonus_Star, {2, -2, 0});
  auto& b = *o.GetComponent<StarBonus>();
  for (auto* ps : b.starsParticles) EXPECT_TRUE(ps->isPlaying());
  StepSeconds(60);
  ASSERT_TRUE(o.activeSelf()) << "no lifetime";
  ASSERT_GT(Touch(o.transform().position(), [&] { return b.collected; }), 0);
  EXPECT_EQ(bonus->GetMemento(), 2);
  EXPECT_TRUE(b.collectedParticles->isPlaying());
  // Sparkles already in the air may outlive the stop, which is why isEmitting() is asked here and
  // not isPlaying().
  for (auto* ps : b.starsParticles) EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(Sound(SoundNames::kBonus).isPlaying());
  EXPECT_FALSE(b.sr->enabled());
  EXPECT_FALSE(b.col->enabled());
  b.OnTriggerEnter2D(*ship->GetComponent<Collider2D>());
  EXPECT_EQ(bonus->GetMemento(), 2) << "collected once";
  ShipAway();
  // The return comes 192 frames after the take, so the frame of the take itself is not counted
  // here, unlike for the yellow star, which is gone after 63 more.
  Step(191);
  EXPECT_TRUE(o.activeSelf());
  Step(1);  // 3 s
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FALSE(b.collected);
  EXPECT_EQ(Idle(PoolObjectType::Bonus_Star), 2);
}

TEST_F(StarPickupsTest, DoubleShotPickupsStartAndRestartTheDoubleShot) {
  GameObject& first = Spawn(PoolObjectType::Double_Shoots, {1, 0, 0});
  GameObject& second = Spawn(PoolObjectType::Double_Shoots, {4, 0, 0});
  StepSeconds(30);
  ASSERT_TRUE(first.activeSelf() && second.activeSelf()) << "no lifetime";
  auto& d1 = *first.GetComponent<DoubleShootPowerUp>();
  auto& d2 = *second.GetComponent<DoubleShootPowerUp>();
  ASSERT_GT(Touch(first.transform().position(), [&] { return d1.triggered; }), 0);
  EXPECT_TRUE(doubleHolder->activeSelf());
  EXPECT_TRUE(d1.ps->isPlaying());
  EXPECT_TRUE(Sound(SoundNames::kDoubleShoot).isPlaying());
  for (auto* r : d1.sr) EXPECT_FALSE(r->enabled());
  EXPECT_FALSE(d1.col->enabled());
  EXPECT_EQ(gun->shootType, PlayerShoot::ShootType::Double);
  Step(64);
  // After 1 s of 5 the meter is near 0.8. The second take has to fill it again, not leave it
  // running down.
  EXPECT_LT(doubleMeter->fillAmount, 0.85f);
  ASSERT_GT(Touch(second.transform().position(), [&] { return d2.triggered; }), 0);
  EXPECT_GT(doubleMeter->fillAmount, 0.98f) << "restarted from a full meter";
  ShipAway();
  // The first went back 4 s after its take; the second is still waiting out its own 4 s.
  StepSeconds(3.0);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  StepSeconds(1.0);
  EXPECT_FALSE(second.activeSelf());
  EXPECT_EQ(gun->shootType, PlayerShoot::ShootType::Double) << "5 s from the second take";
  // The gun's 5 s outlast the pick-up's own 4 s, so the double shot has to go on after the pick-up
  // that started it is back in the pool.
  StepSeconds(1.0);
  EXPECT_EQ(gun->shootType, PlayerShoot::ShootType::Single);
  EXPECT_FALSE(d2.triggered);
  for (auto* r : d2.sr) EXPECT_TRUE(r->enabled());
  EXPECT_TRUE(d2.col->enabled());
}

TEST_F(StarPickupsTest, PauseStopsSpinExpiryPullAndTheReturnWaits) {
  ship->transform().SetPosition({6, 6, 0});
  Star& pulled = SpawnStar({0, 0, 0});
  pulled.gameObject().GetComponent<StarSucker>()->SetEnabled(true);
  GameObject& b = Spawn(PoolObjectType::Bonus_Star, {-4, 0, 0});
  GameObject& d = Spawn(PoolObjectType::Double_Shoots, {4, -4, 0});
  Step(10);
  ship->transform().SetPosition(b.transform().position());
  Step(4);
  ship->transform().SetPosition(d.transform().position());
  Step(4);
  ASSERT_TRUE(b.GetComponent<StarBonus>()->collected);
  ASSERT_TRUE(d.GetComponent<DoubleShootPowerUp>()->triggered);
  ship->transform().SetPosition({6, 6, 0});

  Time::SetTimeScale(0);
  const Vector3 where = pulled.transform().position();
  const float turned = pulled.transform().rotation();
  // 10 s is longer than the star's 2 s life and the returns of 3 s and 4 s, so any of them running
  // on unscaled time would show.
  StepSeconds(10);
  EXPECT_EQ(pulled.transform().position(), where);
  EXPECT_EQ(pulled.transform().rotation(), turned);
  EXPECT_TRUE(pulled.gameObject().activeSelf());
  EXPECT_TRUE(b.activeSelf());
  EXPECT_TRUE(d.activeSelf());
  Time::SetTimeScale(1);
  StepSeconds(4.2);
  EXPECT_FALSE(b.activeSelf());
  EXPECT_FALSE(d.activeSelf());
}

// The star turns only its picture, yet shows to the bit the angle a turned body gives back after
// its steps: over frames with no step, one or several, while pulled and when its spin stops with
// the body still there; under its pool and at the scene's root.
TEST_F(StarPickupsTest, SpinShowsTheAngleOfATurnedBody) {
  const double frames[] = {1.0 / 64, 1.0 / 90, 0.05, 1.0 / 64, 0.013, 0.1, 1.0 / 60, 0.031};
  for (const bool rooted : {false, true}) {
    Star& star = SpawnStar({1, 2, 0});
    if (rooted) star.transform().SetParent(nullptr);
    star.transform().SetRotation(33.3f);
    // The 80 frames below add up to about 2.53 s, so the usual life of 2 s would return the star
    // in the middle of the comparison.
    star.starLifeTime = 100;
    auto* pull = star.gameObject().GetComponent<StarSucker>();  // a slow drift, far from the ship
    pull->force = pull->increaseBySeconds = 0.05f;
    pull->SetEnabled(true);
    // The reference gets a trigger body, the start angle and the speed of the star, so that what
    // differs is the way of turning.
    GameObject& plain = engine.activeScene()->CreateObject("Turned");
    plain.AddComponent<Rigidbody2D>();
    plain.AddComponent<CircleCollider2D>().SetTrigger(true);
    auto& turned = plain.AddComponent<TurnedBody>();
    turned.speed = star.rotationSpeed;
    plain.transform().SetRotation(33.3f);
    auto same = [&](int frame) {
      const float a = star.transform().rotation(), b = plain.transform().rotation();
      // The bits are compared because a tolerance would hide a small drift and == takes 0 and -0
      // as equal. A failed ASSERT leaves only this lambda, so the later frames are still compared.
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0)
          << (rooted ? "rooted" : "pooled") << " frame " << frame << ": " << a << " vs " << b;
    };
    for (int i = 0; i < 80; ++i) {
      Step(1, frames[i % std::size(frames)]);
      same(i);
    }
    // Both spins stop between the same two frames; the eight frames that follow check the angle on
    // which the two settle.
    star.SetEnabled(false);
    turned.SetEnabled(false);
    for (int i = 0; i < 8; ++i) {
      Step(1, frames[i]);
      same(80 + i);
    }
  }
}

}  // namespace

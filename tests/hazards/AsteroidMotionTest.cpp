/*
 * Spawns asteroids and a crossing meteor from the pool, steps physics frames and checks drift,
 * spin, black hole pull, hits and return to the pool. Both fixtures run one frame before the test
 * body starts. Where a test needs known numbers, it fills a ScriptedDice before the spawn, because
 * the random draws are taken during the spawn itself. After that, Physics advances the scene and
 * the checks read the components directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HazardFixture.h"
#include "hazards/AsteroidHealth.h"
#include "hazards/AsteroidsEventors.h"
#include "hazards/AsteroidsMovement.h"
#include "hazards/AsteroidsSucker.h"
#include "hazards/SpecialHazardsEmmiter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;
using namespace quorvel;
using hazardtest::HazardFixture;
using hazardtest::ScriptedDice;
namespace N = quorvel::SoundNames;

namespace {

class AsteroidMotionTest : public HazardFixture {
 public:
  AsteroidMotionTest() { Physics(); }
};

TEST_F(AsteroidMotionTest, APushIsTheNormalisedPointOfASquareTimesADrawnStrength) {
  struct Case {
    const char* name;
    float a, b, strength;
    Vector2 velocity;
  };
  // Each component of (1, 1) once normalised, about 0.7071, so a strength of 2 gives about 1.4142
  // on both axes rather than 2.
  const float d = std::sqrt(0.5f);
  // The pair (0.6, 0.8) already has length 1, so strength 2 gives (1.2, 1.6). The last pair is
  // about 0.0000057 long and must give no push, just like the exact centre.
  const Case cases[] = {
      {"3-4-5", 0.6f, 0.8f, 2.0f, {1.2f, 1.6f}},
      {"a corner of the square", 1.0f, 1.0f, 2.0f, {2 * d, 2 * d}},
      {"the centre: no push", 0, 0, 2.0f, {0, 0}},
      {"too short to normalise", 0.000004f, 0.000004f, 2.0f, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh dice for each case keep the recorded draws at exactly four; dice shared by the loop
    // would add up the draws of earlier cases.
    ScriptedDice dice;
    dice.source.floats = {c.a, c.b, c.strength, 0.0f};
    GameObject& red = Spawn(PoolObjectType::Red_Asteroid, {0, 0});
    const auto& mover = *red.GetComponent<AsteroidsMovement>();
    // The draws: a and b from -1..1, the strength from half the speed to the speed, the spin.
    ASSERT_EQ(dice.source.draws.size(), 4u);
    EXPECT_FLOAT_EQ(dice.source.draws[0].lo, -1);
    EXPECT_FLOAT_EQ(dice.source.draws[1].hi, 1);
    EXPECT_FLOAT_EQ(dice.source.draws[2].lo, mover.speed * 0.5f);
    EXPECT_FLOAT_EQ(dice.source.draws[2].hi, mover.speed);
    EXPECT_FLOAT_EQ(dice.source.draws[3].lo, -mover.torque);
    EXPECT_FLOAT_EQ(dice.source.draws[3].hi, mover.torque);
    // The push reaches the body's velocity in a physics step, so the velocity is read after one
    // frame.
    Physics();
    const Vector2 v = red.GetComponent<Rigidbody2D>()->velocity();  // mass 1: impulse = velocity
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
    ObjectPooler::Instance->ReturnObjectOfType(red, PoolObjectType::Red_Asteroid);
  }
}

TEST_F(AsteroidMotionTest, SpinComesFromItsOwnDrawAndSwitchingOffStopsEverything) {
  ScriptedDice dice;
  // A point of (1, 0) and strength 2 push to the right; the fourth value alone gives the positive
  // spin checked below.
  dice.source.floats = {1, 0, 2, 0.3f};
  GameObject& red = Spawn(PoolObjectType::Red_Asteroid, {0, 0});
  auto& rb = *red.GetComponent<Rigidbody2D>();
  Physics();
  EXPECT_GT(rb.angularVelocity(), 0.0f);
  // No frame runs between this call and the next two checks, so switching off must itself clear
  // both velocities.
  red.GetComponent<AsteroidsMovement>()->SetEnabled(false);
  EXPECT_EQ(rb.velocity(), Vector2(0, 0));
  EXPECT_EQ(rb.angularVelocity(), 0.0f);
  const Vector3 at = red.transform().position();
  Physics(5);
  EXPECT_EQ(red.transform().position(), at);
}

TEST_F(AsteroidMotionTest, APausedFieldHoldsStill) {
  GameObject& red = Spawn(PoolObjectType::Red_Asteroid, {0, 0});
  Physics();
  const Vector3 at = red.transform().position();
  Time::SetTimeScale(0);
  Physics(50);
  EXPECT_EQ(red.transform().position(), at);
  Time::SetTimeScale(1);
  Physics();
  EXPECT_NE(red.transform().position(), at);
}

// The rock drifts along x while the hole lies straight above, so a change in y can be put down to
// the pull.
TEST_F(AsteroidMotionTest, TheBlackHolePullRampsUpAndEndsWhenTheHoleGoes) {
  ScriptedDice dice;
  dice.source.floats = {1, 0, 1.5f, 0};  // drifting right at 1.5 units per second
  GameObject& red = Spawn(PoolObjectType::Red_Asteroid, {0, 0});
  auto& pull = *red.GetComponent<AsteroidsSucker>();
  EXPECT_EQ(pull.sucker, &pull);
  EXPECT_FALSE(pull.enabled());
  GameObject& hole = scene->CreateObject("Black Hole");
  hole.tag = std::string(Tags::kSingularity);
  hole.transform().SetPosition({0, 6});
  // The hole is tagged and placed before this call because blackHole is expected to be true at
  // once, before another frame runs.
  pull.SetEnabled(true);
  EXPECT_TRUE(pull.blackHole);

  float lastY = red.transform().position().y;
  float lastForce = pull.internalForce;
  // At 0.02 s a frame this is 3 s of pull. Neither height nor force may ever drop, and the rock
  // must end more than halfway up to the hole.
  for (int frame = 0; frame < 150; ++frame) {
    Physics();
    EXPECT_GE(red.transform().position().y, lastY);
    EXPECT_GE(pull.internalForce, lastForce);
    lastY = red.transform().position().y;
    lastForce = pull.internalForce;
  }
  EXPECT_EQ(pull.hole, &hole);
  // The ramp stops at the force; its last step may pass it.
  EXPECT_GE(pull.internalForce, pull.force);
  // A step taken just below the limit can overshoot by at most one frame's increase, which is the
  // rate times 0.02; the last term allows for rounding.
  EXPECT_LT(pull.internalForce, pull.force + pull.increaseBySeconds * 0.02f + 1e-5f);
  EXPECT_GT(lastY, 3.0f);

  hole.SetActive(false);
  const Vector3 before = red.transform().position();
  Physics();
  EXPECT_FALSE(pull.enabled());
  EXPECT_FALSE(pull.blackHole);
  // Released in that frame: only its own drift moves it now.
  EXPECT_NEAR(red.transform().position().y, before.y, 1e-4f);
  // The sideways speed is still the 1.5 it was spawned with, so the pull must leave no trace in
  // the body's velocity.
  EXPECT_NEAR(red.GetComponent<Rigidbody2D>()->velocity().x, 1.5f, 1e-4f);
}

TEST_F(AsteroidMotionTest, DeathAndDeactivationSwitchThePullOff) {
  GameObject& hole = scene->CreateObject("Black Hole");
  hole.tag = std::string(Tags::kSingularity);
  GameObject& red = Spawn(PoolObjectType::Red_Asteroid, {4, 0});
  GameObject& orange = Spawn(PoolObjectType::Orange_Asteroid, {-4, 0});
  for (GameObject* rock : {&red, &orange}) rock->GetComponent<AsteroidsSucker>()->SetEnabled(true);
  Physics(10);
  // Death must also put the force back to zero, not just disable the component, so no built-up
  // pull is left behind.
  red.GetComponent<AsteroidHealth>()->DestroyedByCharge();
  EXPECT_FALSE(red.GetComponent<AsteroidsSucker>()->enabled());
  EXPECT_EQ(red.GetComponent<AsteroidsSucker>()->internalForce, 0.0f);
  ObjectPooler::Instance->ReturnObjectOfType(orange, PoolObjectType::Orange_Asteroid);
  EXPECT_FALSE(orange.GetComponent<AsteroidsSucker>()->enabled());
}

class SpecialHazardTest : public HazardFixture {
 public:
  SpecialHazardTest() { Physics(); }

  // The single scripted value is the flight speed. The dice go out of scope on return, so the
  // speed has to be drawn inside Spawn.
  GameObject& Meteor(Vector2 at, float speed = 10) {
    ScriptedDice dice;
    dice.source.floats = {speed};
    return Spawn(PoolObjectType::asteroids_rain, at);
  }
  // One ship's bullet touching it where it is now.
  void Hit(GameObject& meteor) {
    // One frame delivers the contact. The bullet is then switched off so that it can't count as
    // another hit in a later frame.
    GameObject& bullet = Toucher(Tags::kBullet, meteor.transform().position().xy());
    Physics();
    bullet.SetActive(false);
  }
};

TEST_F(SpecialHazardTest, ItCrossesThroughTheCentreAndLeavesAtTheMirroredPoint) {
  GameObject& meteor = Meteor({6, -4});
  auto& flight = *meteor.GetComponent<SpecialHazardsEmmiter>();
  EXPECT_EQ(flight.initialPosition, Vector3(6, -4, 0));
  EXPECT_EQ(flight.targetPosition, Vector3(-6, 4, 0));
  EXPECT_FLOAT_EQ(flight.speed, 10);
  EXPECT_TRUE(flight.isMoving);
  // 14.42 units at 0.2 units per frame: 72 frames on the way, home on the 73rd.
  const Vector3 dir = (flight.targetPosition - flight.initialPosition).normalized();
  Physics(10);
  const Vector3 at = meteor.transform().position();
  EXPECT_NEAR(at.x, 6 + dir.x * 2.0f, 1e-3f);
  EXPECT_NEAR(at.y, -4 + dir.y * 2.0f, 1e-3f);
  // With the ten frames above this makes 72, or 14.4 of the 14.42 units, so the meteor is still
  // just short of its target.
  Physics(62);
  EXPECT_TRUE(meteor.activeSelf());
  Physics();
  EXPECT_FALSE(meteor.activeSelf());
  EXPECT_FALSE(flight.isMoving);
  EXPECT_EQ(Pool(PoolObjectType::asteroids_rain).pool.back(), &meteor);
  EXPECT_EQ(score->score, 0);  // leaving scores nothing
}

// The mirror of the centre is the centre, so there is no distance to cover and no direction to fly
// in.
TEST_F(SpecialHazardTest, OnePlacedAtTheCentreLeavesInItsFirstFrame) {
  GameObject& meteor = Meteor({0, 0});
  Physics();
  EXPECT_FALSE(meteor.activeSelf());
}

TEST_F(SpecialHazardTest, ItTakesItsSetNumberOfHits) {
  struct Case {
    int healt, hits;
  };
  // A value of 0 still takes one hit, the same as 1. The inner loop lands all hits but the last,
  // so the state is checked on both sides of the deciding one.
  for (Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.healt);
    GameObject& meteor = Meteor({-8, 0}, 8);
    auto& hits = *meteor.GetComponent<AsteroidsEventors>();
    // Both fields are set after the spawn, since they are equal on an undamaged meteor.
    hits.healt = c.healt;
    hits.maxHealth = c.healt;
    for (int i = 1; i < c.hits; ++i) Hit(meteor);
    EXPECT_EQ(hits.state, AsteroidsEventors::State::Alive);
    Hit(meteor);
    EXPECT_EQ(hits.state, AsteroidsEventors::State::Destroyed);
    ObjectPooler::Instance->ReturnObjectOfType(meteor, PoolObjectType::asteroids_rain);
  }
}

TEST_F(SpecialHazardTest, DestroyedItStopsWhereItWasHitScoresAndReturnsLater) {
  // The multiplier has to be in place before the kill, where it turns 300 points into 600.
  bonus->memento = 2;
  GameObject& meteor = Meteor({-8, 3});
  auto& hits = *meteor.GetComponent<AsteroidsEventors>();
  EXPECT_FLOAT_EQ(hits.audioSource->volume(), 0.7f);  // the "Vfx" setting
  EXPECT_TRUE(hits.audioSource->isPlaying());
  Toucher(Tags::kSingularity, meteor.transform().position().xy(), 1);  // means nothing to it
  Physics();
  EXPECT_EQ(hits.maxHealth, hits.healt);
  Hit(meteor);
  Hit(meteor);
  ASSERT_EQ(hits.state, AsteroidsEventors::State::Destroyed);
  EXPECT_EQ(score->score, 300 * 2);
  EXPECT_TRUE(Playing(N::kSpecialHazardExplosion));
  EXPECT_EQ(shake->activeShakes(), 0);  // no shake for this one
  for (ParticleSystem* ps : hits.destroyedParticles) EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(hits.sr->enabled());
  EXPECT_FALSE(hits.col->enabled());
  EXPECT_FALSE(hits.specialEmmiter->enabled());
  const Vector3 at = meteor.transform().position();
  const float angle = meteor.transform().rotation();
  // After 55 frames, 1.1 s, the wreck is still out; ten frames later, at 1.3 s, it must be back in
  // the pool.
  Physics(55);
  EXPECT_TRUE(meteor.activeSelf());
  EXPECT_EQ(meteor.transform().position(), at);
  EXPECT_EQ(meteor.transform().rotation(), angle);  // the spin stopped too
  Physics(10);
  EXPECT_FALSE(meteor.activeSelf());
  // The pool's copy is whole again for its next flight.
  EXPECT_EQ(hits.state, AsteroidsEventors::State::Alive);
  EXPECT_EQ(hits.maxHealth, hits.healt);
  EXPECT_TRUE(hits.sr->enabled());
  EXPECT_TRUE(hits.specialEmmiter->enabled());
  // The pool hands out the very same object, so this flight shows that a destroyed meteor can
  // start moving again.
  GameObject& again = Meteor({5, 5});
  EXPECT_EQ(&again, &meteor);
  EXPECT_TRUE(again.GetComponent<SpecialHazardsEmmiter>()->isMoving);
}

TEST_F(SpecialHazardTest, APausedFlightHoldsStill) {
  GameObject& meteor = Meteor({6, -4});
  Time::SetTimeScale(0);
  // At the default speed of 10 these 30 frames would otherwise carry it 6 units.
  Physics(30);
  EXPECT_EQ(meteor.transform().position(), Vector3(6, -4, 0));
  Time::SetTimeScale(1);
}

}  // namespace

/*
 * Drives particle systems frame by frame through the engine fixture and compares particle counts,
 * play state and positions with values worked out by hand. Settings go in first, then Play, then
 * steps: a burst due at time 0 shows up in the count only after a Step. Frames last 1/64 s, so the
 * times used here are whole numbers of frames and the counts can be exact. The collision query is
 * static, shared by every system, and is reset after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

TEST(GradientTest, EvaluatesBetweenKeysAndHoldsOutside) {
  // Colour and alpha have separate keys, each a value and then its time. At t = 0.5 the colour is
  // halfway between 0.25 and 0.75, giving (0.5, 0, 0.5), while alpha falls from 1 at 0 to 0 at 1,
  // giving 0.5. At t = 0.25 the colour is still pure red but alpha is already 0.75.
  const Gradient g({{Color(1, 0, 0), 0.25f}, {Color(0, 0, 1), 0.75f}}, {{1, 0}, {0, 1}});
  struct Case {
    float t;
    Color want;
  };
  const Case cases[] = {{0, {1, 0, 0, 1}},
                        {0.5f, {0.5f, 0, 0.5f, 0.5f}},
                        {1, {0, 0, 1, 0}},
                        {-3, {1, 0, 0, 1}},
                        {0.25f, {1, 0, 0, 0.75f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.want.r, 1e-6f);
    EXPECT_NEAR(got.b, c.want.b, 1e-6f);
    EXPECT_NEAR(got.a, c.want.a, 1e-6f);
  }
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}

class ParticleSystemTest : public testsupport::EngineFixture {
 protected:
  // A one-shot burst system that does not start by itself.
  ParticleSystem& MakeBurst(int count, float lifetime, const char* name = "Burst") {
    scene->BeginBuild();  // settings first, like a scene builder, then OnEnable
    GameObject& o = scene->CreateObject(name);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    ps.duration = 1;
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
    ps.startLifetime = lifetime;
    scene->EndBuild();
    return ps;
  }
  void TearDown() override {
    // A query set by a test may capture that test's locals by reference, so it must not outlive
    // the test.
    ParticleSystem::SetCollisionQuery(nullptr);
    EngineFixture::TearDown();
  }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheSystemStops) {
  ParticleSystem& ps = MakeBurst(12, 0.5f);
  Step();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  Step();
  EXPECT_EQ(ps.particleCount(), 12);
  StepSeconds(0.5);  // 32 frames: the particles are 33/64 s old
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());  // the cycle of 1 s is still running
  // 65 frames have now run since Play, just past the 64 of the one-second cycle.
  StepSeconds(0.5);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, RateLoopingStopAndClear) {
  GameObject& o = scene->CreateObject("Trail");
  auto& ps = o.AddComponent<ParticleSystem>();  // plays on awake, loops, 10 per second
  ps.rateOverTime = 32;
  // Longer than the whole test, so no particle expires and the count equals everything emitted.
  ps.startLifetime = 10;
  ps.duration = 0.5f;
  // Due 0.25 s into each 0.5 s cycle, so it fires at 0.25 s and 0.75 s of the first second.
  ps.bursts = {{0.25f, 5}};
  Step();
  EXPECT_TRUE(ps.isPlaying());
  StepSeconds(1.0 - EngineFixture::kFrame);  // one second: 32 from the rate, 2 bursts of 5
  EXPECT_EQ(ps.particleCount(), 42);
  ps.Stop();
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());  // its particles are still alive
  Step(4);
  EXPECT_EQ(ps.particleCount(), 42);
  ps.Clear();
  EXPECT_FALSE(ps.isPlaying());
  // Switching the object off empties the system; on again, it plays anew.
  ps.Play();
  Step(8);
  o.SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  o.SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildSystems) {
  ParticleSystem& parent = MakeBurst(3, 1, "Parent");
  GameObject& child = scene->CreateObject("Child", &parent.transform());
  auto& sub = child.AddComponent<ParticleSystem>();
  sub.playOnAwake = false;
  sub.rateOverTime = 0;
  sub.bursts = {{0, 4}};
  parent.Play();
  Step();
  EXPECT_EQ(sub.particleCount(), 4);
  // Reaches the child and also removes living particles, which the child shows at once, without
  // another Step.
  parent.Stop(true, true);
  EXPECT_EQ(sub.particleCount(), 0);
  EXPECT_FALSE(sub.isPlaying());
  parent.Play(false);
  EXPECT_FALSE(sub.isPlaying());
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
  ParticleSystem& world = MakeBurst(1, 5, "World");
  world.simulationSpace = ParticleSystem::SimulationSpace::World;
  // With no speed and no radius the particle starts exactly at the emitter, which allows the exact
  // comparison below.
  world.startSpeed = 0;
  world.shapeRadius = 0;
  world.transform().SetPosition({3, 4, 0});
  ParticleSystem& local = MakeBurst(1, 5, "Local");
  local.startSpeed = 0;
  local.shapeRadius = 0;
  world.Play();
  local.Play();
  Step();
  // Moved only after the Step that emits; any earlier and the particle would be born at the new
  // place.
  world.transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_EQ(world.particles()[0].position, (Vector2{3, 4}));
  EXPECT_EQ(local.particles()[0].position, (Vector2{0, 0}));  // follows its object
}

// Collision reaches both sides once per particle and object, and can cost the particle's life.
class Recorder : public Component {
 public:
  std::vector<std::string> hits;
  void OnParticleCollision(GameObject& other) override { hits.push_back(other.name); }
};

TEST_F(ParticleSystemTest, CollisionHookSendsOnParticleCollisionToBothSides) {
  GameObject& rock = scene->CreateObject("Rock");
  auto& rockLog = rock.AddComponent<Recorder>();
  rockLog.SetEnabled(false);  // disabled components hear contacts too
  ParticleSystem& ps = MakeBurst(3, 5, "Explosion");
  auto& psLog = ps.gameObject().AddComponent<Recorder>();
  ps.collision.enabled = true;
  ps.startSpeed = 0;
  int queries = 0;
  // Reports the rock for every particle on every query, wherever it is. Repeated contacts are
  // therefore certain, and three log entries against six or more queries show that each particle
  // counts once.
  ParticleSystem::SetCollisionQuery([&](Vector2, float radius, int, std::vector<GameObject*>& out) {
    ++queries;
    EXPECT_FLOAT_EQ(radius, 0.05f);
    out.push_back(&rock);
  });
  ps.Play();
  Step(3);
  EXPECT_EQ(rockLog.hits, (std::vector<std::string>{"Explosion", "Explosion", "Explosion"}));
  EXPECT_EQ(psLog.hits, (std::vector<std::string>{"Rock", "Rock", "Rock"}));
  EXPECT_GE(queries, 6);

  ps.Clear();
  ps.collision.lifetimeLoss = 1;
  // The burst belongs to time 0 of a cycle that is only three frames old. Stop and Play begin a
  // new one, whose three particles take the rock's log from 3 to 6.
  ps.Stop();
  ps.Play();
  Step(2);                           // emitted, then hit
  EXPECT_EQ(ps.particleCount(), 0);  // each particle died on its hit
  EXPECT_EQ(rockLog.hits.size(), 6u);
}

}  // namespace
}  // namespace platform

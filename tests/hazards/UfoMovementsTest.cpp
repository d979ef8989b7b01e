/*
 * Steps hand-built movers through the follow, teleport, random-jump and fixed modes and checks
 * position, visibility, state and shots at exact frames. The fixture sets up a small bullet pool,
 * and Ufo() assembles a mover while its object is inactive, then activates it last so that the
 * configuration is already in place. The pooled bullets have no behaviour and stay out until
 * returned, so counting active ones gives the shots fired so far. A dice script has to be
 * installed before the mover is built, because a teleporter draws its first point during
 * activation. Tests that reuse a mover or the pool return the bullets first to start again from 0.
 */
#include "hazards/UfoMovements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hazards/ObjectBoundaries.h"
#include "hazards/UfoDice.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"
#include "services/Tags.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace quorvel;
using Movement = UfoMovements::Movement;

namespace {

// A pool of bare bullets (they stay where they are placed), a spawner and UFOs built by hand.
// Frames are 1/64 s, so every interval below is a whole number of frames.
class UfoMovementsTest : public testsupport::EngineFixture {
 public:
  UfoMovementsTest() {
    // Time scale and log echo are static and outlive a test, so they are set here and put back in
    // the destructor, which also runs when an assertion ends the test early.
    Time::SetTimeScale(1);
    Log::SetEcho(false);
    engine.RegisterTemplate("Shot", [](GameObject&) {});
    GameObject& pool = scene->CreateObject("Pool");
    auto& pooler = pool.AddComponent<ObjectPooler>();
    pool.AddComponent<Spawner>();
    shots = &scene->CreateObject("Shots").transform();
    PoolInfo info;
    info.type = PoolObjectType::Ufo_Bullets;
    info.amount = 8;
    info.template_ = "Shot";
    info.container = shots;
    pooler.poolGroups.push_back({"Enemy Bullets", {info}});
    // The pool fills on the first frame, so one is run before any UFO can ask for a bullet.
    Step(1);
  }
  ~UfoMovementsTest() override {
    Time::SetTimeScale(1);
    Log::SetEcho(true);
  }

  // A UFO at `at`, configured by `setup` before its first activation.
  UfoMovements& Ufo(Movement movement, Vector3 at, const std::function<void(UfoMovements&)>& setup,
                    bool withBoundaries = true) {
    GameObject& o = scene->CreateObject("Ufo");
    // Kept inactive until everything is attached and set. An active object could run its
    // activation with default values, and a teleporter would jump before its rectangle and timings
    // were known.
    o.SetActive(false);
    o.transform().SetPosition(at);
    auto& rb = o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().SetTrigger(true);
    // The sprite sits on a child while the collider sits on the UFO itself, so hiding has to reach
    // both objects.
    GameObject& look = scene->CreateObject("Look", &o.transform());
    look.AddComponent<SpriteRenderer>();
    if (withBoundaries) {
      auto& b = o.AddComponent<ObjectBoundaries>();
      b.left = -15;
      b.right = 15;
      b.down = -10;
      b.top = 10;
      b.SetEnabled(false);  // only its rectangle is read here; no wrapping
    }
    auto& fx = o.AddComponent<ParticleSystem>();
    fx.playOnAwake = false;
    fx.looping = false;
    fx.rateOverTime = 0;  // no particles, so no draws on the scripted dice
    fx.bursts.clear();
    auto& m = o.AddComponent<UfoMovements>();
    m.movement = movement;
    m.rb = &rb;
    m.hyperspaceParticles = &fx;
    m.bulletType = PoolObjectType::Ufo_Bullets;
    // The callback runs last before activation and can override what was set above.
    setup(m);
    o.SetActive(true);
    return m;
  }
  // Callers build the ship before the followers that are to chase it.
  GameObject& Ship(Vector2 at) {
    GameObject& s = scene->CreateObject("Ship");
    s.tag = std::string(Tags::kPlayer);
    s.transform().SetPosition(at);
    s.AddComponent<CircleCollider2D>().SetTrigger(true);
    return s;
  }
  // Bullets now out of the pool.
  [[nodiscard]] std::vector<GameObject*> Out() const {
    std::vector<GameObject*> out;
    for (Transform* t : shots->children())
      if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
    return out;
  }
  [[nodiscard]] int Fired() const { return static_cast<int>(Out().size()); }
  // Out() gives a separate list, so the loop does not depend on what a return does to the
  // container or to the active flags.
  void ReturnAll() {
    for (GameObject* b : Out())
      ObjectPooler::Instance->ReturnObjectOfType(*b, PoolObjectType::Ufo_Bullets);
  }
  // Shown and Hidden are not opposites: a UFO with its sprite off but its collider on satisfies
  // neither, so a half-done switch fails both checks.
  static bool Shown(UfoMovements& m) { return m.sr->enabled() && m.col->enabled(); }
  static bool Hidden(UfoMovements& m) { return !m.sr->enabled() && !m.col->enabled(); }

  Transform* shots = nullptr;
};

TEST_F(UfoMovementsTest, FollowerApproachesHoldsAndBacksOff) {
  struct Case {
    Vector3 start;
    float speed;
    Vector3 after;  // one 1/64 s frame later
    const char* what;
  };
  // At speed 1 a mover covers 1/64 unit in one frame. At speed 64 * 16 it would cover 16 units,
  // more than the 10 from (6, 8) to the ship, so it has to stop on the ship instead of passing it.
  const float step = 1.0f / 64;
  const Case cases[] = {
      {{10, 0, 0}, 1, {10 - step, 0, 0}, "far: approaches"},
      {{0, -10, 3}, 1, {0, -10 + step, 0}, "approaching flattens z"},
      {{6, 8, 0}, 64 * 16, {0, 0, 0}, "a step longer than the distance lands on the ship"},
      {{5, 0, 0}, 1, {5, 0, 0}, "between the distances: holds"},
      {{0, 6, 0}, 1, {0, 6, 0}, "exactly at stopAtDistance: stays"},
      {{-2, 0, 0}, 1, {-2 - step, 0, 0}, "too near: backs off"},
      {{0, 0, 0}, 1, {0, 0, 0}, "on the ship: does not move"},
  };
  Ship({0, 0});
  // With the ship at the origin, the mover approaches beyond 6, holds from 3 to 6 and backs off
  // below 3. The z of 3 in the second case must not shorten the step in y, so the distance is
  // judged in the plane.
  for (const Case& c : cases) {
    UfoMovements& m = Ufo(Movement::FollowPlayer, c.start, [&](UfoMovements& u) {
      u.ufoSpeed = c.speed;
      u.stopAtDistance = 6;
      u.retreatDistance = 3;
    });
    Step(1);
    Vector3 p = m.transform().position();
    EXPECT_NEAR(p.x, c.after.x, 1e-5) << c.what;
    EXPECT_NEAR(p.y, c.after.y, 1e-5) << c.what;
    EXPECT_NEAR(p.z, c.after.z, 1e-5) << c.what;
    // Finished movers are switched off so that only the current case is at work.
    m.gameObject().SetActive(false);
  }
}

TEST_F(UfoMovementsTest, FollowerWithoutAShipHoldsItsCourse) {
  UfoMovements& m = Ufo(Movement::FollowPlayer, {4, 2, 0}, [](UfoMovements& u) {
    u.ufoSpeed = 5;
    u.stopAtDistance = 1;
    u.shoot = true;
    u.timeBeforeShooting = 0.5f;
  });
  // 64 frames are 1 s, so an interval of 0.5 s gives volleys at frames 32 and 64.
  Step(64);
  EXPECT_EQ(m.player, nullptr);
  EXPECT_EQ(m.transform().position(), Vector3(4, 2, 0));
  EXPECT_EQ(Fired(), 2) << "it still fires";

  // A ship that goes away later is not followed either.
  GameObject& ship = Ship({0, 0});
  UfoMovements& late = Ufo(Movement::FollowPlayer, {8, 0, 0}, [](UfoMovements& u) {
    u.ufoSpeed = 64;
    u.stopAtDistance = 1;
  });
  Step(1);
  // Speed 64 is one unit per frame, so one frame takes it from 8 to 7.
  EXPECT_NEAR(late.transform().position().x, 7, 1e-5);
  Destroy(ship);
  Step(1);  // gone at the end of this frame
  // Sampled only after the frame in which the ship goes, since the follower may still move during
  // that frame. A follower still chasing would cover three more units in the steps below.
  const float x = late.transform().position().x;
  Step(3);
  EXPECT_EQ(late.transform().position().x, x);
}

TEST_F(UfoMovementsTest, VolleysFromEachMuzzleOrFromTheUfoItself) {
  GameObject& gun = scene->CreateObject("Gun");
  std::vector<Transform*> muzzles;
  for (int i = 0; i < 3; ++i) {
    Transform& t = scene->CreateObject("Muzzle", &gun.transform()).transform();
    // Muzzles stand at x = 0, 1 and 2, turned by 0, 30 and 60 degrees, so each bullet can be
    // traced to its muzzle.
    t.SetPositionAndRotation({static_cast<float>(i), 5, 0}, 30.0f * static_cast<float>(i));
    muzzles.push_back(&t);
  }
  UfoMovements& three = Ufo(Movement::FollowPlayer, {0, 0, 0}, [&](UfoMovements& u) {
    u.shoot = true;
    u.timeBeforeShooting = 1.5f;
    u.bulletPoints = muzzles;
  });
  // 1.5 s are 96 frames: nothing may leave in the first 95, and frame 96 fires all three muzzles
  // and sets the cooldown back to 0.
  Step(95);
  EXPECT_EQ(Fired(), 0);
  Step(1);  // 1.5 s
  ASSERT_EQ(Fired(), 3);
  EXPECT_EQ(three.shootCooldown, 0);
  std::vector<float> xs, rotations;
  for (GameObject* b : Out()) {
    xs.push_back(b->transform().position().x);
    rotations.push_back(b->transform().rotation());
    EXPECT_EQ(b->transform().position().y, 5);
  }
  // Sorted because the order in which the pool hands out copies does not matter here, only that
  // each muzzle fired once.
  std::sort(xs.begin(), xs.end());
  std::sort(rotations.begin(), rotations.end());
  EXPECT_EQ(xs, (std::vector<float>{0, 1, 2}));
  EXPECT_NEAR(rotations[2], 60, 1e-4);
  Step(96);
  EXPECT_EQ(Fired(), 6) << "every 1.5 s";
  three.gameObject().SetActive(false);
  ReturnAll();

  // With no bullet points set, the UFO's own position and rotation are used. There is no ship, so
  // this follower stays put and the bullet's position can be compared exactly.
  UfoMovements& one = Ufo(Movement::FollowPlayer, {2, -3, 0}, [](UfoMovements& u) {
    u.shoot = true;
    u.timeBeforeShooting = 0.25f;
  });
  one.transform().SetRotation(45);
  Step(16);
  ASSERT_EQ(Fired(), 1);
  EXPECT_EQ(Out()[0]->transform().position(), Vector3(2, -3, 0));
  EXPECT_NEAR(Out()[0]->transform().rotation(), 45, 1e-4);
  // At 0.25 s per volley, these 64 frames would bring four more bullets if the flag were ignored.
  one.shoot = false;
  Step(64);
  EXPECT_EQ(Fired(), 1) << "the fire flag down: no volleys";
}

TEST_F(UfoMovementsTest, TeleportCycleFrameByFrame) {
  // The rectangle -15..15 by -10..10 is used shifted by -1 on both axes, so x runs from -16 to 14
  // and y from -11 to 9. Fractions 1 and 0 give (14, -11); two halves give the middle, (-1, -1).
  ufotest::UfoDice dice({1, 0, 0.5f, 0.5f});  // x = right, y = down; then the middle
  UfoMovements& m = Ufo(Movement::Teleport, {3, 3, 0}, [](UfoMovements& u) {
    u.hyperspaceIn = 2;
    u.timeBeforeShooting = 1;
  });
  // Activation: the first cycle leaves the spawn point at once, hidden.
  EXPECT_EQ(m.transform().position(), Vector3(14, -11, 0));
  EXPECT_EQ(m.teleportState, UfoMovements::TeleportState::Idle);
  EXPECT_TRUE(Hidden(m));
  EXPECT_TRUE(m.hyperspaceParticles->isPlaying());
  EXPECT_FALSE(m.shoot);

  // 1.26 s are 80.64 frames, so the wait ends at frame 81, the first one at or past it.
  Step(80);  // 1.25 s
  EXPECT_TRUE(Hidden(m));
  Step(1);  // 1.26 s passed: shown and firing
  EXPECT_EQ(m.teleportState, UfoMovements::TeleportState::Shooting);
  EXPECT_TRUE(Shown(m));
  EXPECT_TRUE(m.shoot);
  EXPECT_EQ(Fired(), 0);
  // 5 s shown are 320 frames with a volley every 64. The fifth falls in the same frame as the
  // hiding, so it must be fired before the flag drops.
  Step(319);
  EXPECT_EQ(Fired(), 4);
  EXPECT_TRUE(Shown(m));
  Step(1);  // 5 s shown: the last volley, then gone
  EXPECT_EQ(Fired(), 5);
  EXPECT_TRUE(Hidden(m));
  EXPECT_FALSE(m.shoot);
  EXPECT_EQ(m.teleportState, UfoMovements::TeleportState::Shooting);
  Step(192);  // 3 s hidden
  EXPECT_EQ(m.teleportState, UfoMovements::TeleportState::Teleporting);
  EXPECT_EQ(m.transform().position(), Vector3(14, -11, 0)) << "stays where it was";
  Step(127);
  // Exact equality works because multiples of 1/64 add up in a float without rounding.
  EXPECT_EQ(m.currentTime, 127.0f / 64);
  EXPECT_EQ(Fired(), 5);
  Step(1);  // hyperspaceIn counted: the next cycle
  EXPECT_EQ(m.teleportState, UfoMovements::TeleportState::Idle);
  EXPECT_EQ(m.currentTime, 0);
  EXPECT_EQ(m.transform().position(), Vector3(-1, -1, 0));
  EXPECT_TRUE(Hidden(m));
}

TEST_F(UfoMovementsTest, TeleportArrivalsStayInsideTheShiftedRectangle) {
  // Each arrival takes two fractions, x then y. The last pair gives -16 + 30 * 0.25 = -8.5 and -11
  // + 20 * 0.75 = 4.
  ufotest::UfoDice dice({0, 0, 1, 1, 0.25f, 0.75f});
  UfoMovements& m = Ufo(Movement::Teleport, {0, 0, 0}, [](UfoMovements& u) { u.hyperspaceIn = 0; });
  // The first arrival happens during activation, so two further cycles use up the remaining four
  // fractions.
  std::vector<Vector3> arrivals{m.transform().position()};
  for (int cycle = 0; cycle < 2; ++cycle) {
    while (m.teleportState != UfoMovements::TeleportState::Teleporting) Step(1);
    Step(1);  // hyperspaceIn 0: the next cycle at the next frame
    arrivals.push_back(m.transform().position());
  }
  EXPECT_EQ(arrivals, (std::vector<Vector3>{{-16, -11, 0}, {14, 9, 0}, {-8.5f, 4, 0}}));
}

TEST_F(UfoMovementsTest, ReusedTeleporterStartsHiddenAndSilent) {
  UfoMovements& m = Ufo(Movement::Teleport, {0, 0, 0}, [](UfoMovements& u) {
    u.hyperspaceIn = 2;
    u.timeBeforeShooting = 0.25f;
  });
  // Shown at frame 81, the first shot 16 frames later at 97, then 4 frames of the next cooldown.
  // The cut below thus comes with the flag up and the cooldown partly counted.
  Step(81 + 20);
  ASSERT_TRUE(m.shoot);
  ASSERT_EQ(Fired(), 1);
  // Destroyed while shown: the health switches the mover off, the pool takes the UFO back.
  m.SetEnabled(false);
  EXPECT_FALSE(m.shoot);
  EXPECT_EQ(m.shootCooldown, 0);
  // A routine left running could show the UFO and raise its fire flag in the middle of its next
  // life.
  EXPECT_EQ(m.runningRoutineCount(), 0);
  m.gameObject().SetActive(false);
  ReturnAll();
  Step(10);

  m.gameObject().SetActive(true);
  m.SetEnabled(true);
  EXPECT_EQ(m.teleportState, UfoMovements::TeleportState::Idle);
  EXPECT_TRUE(Hidden(m));
  Step(80);
  EXPECT_EQ(Fired(), 0) << "no fire while still hidden at its new point";
  // One frame to be shown and 16 for a full 0.25 s cooldown, counted from zero again.
  Step(1 + 16);
  EXPECT_EQ(Fired(), 1);
}

TEST_F(UfoMovementsTest, TeleporterWithoutBoundariesLogsAndStaysPut) {
  UfoMovements& m = Ufo(
      Movement::Teleport, {2, 3, 0}, [](UfoMovements& u) { u.hyperspaceIn = 1; }, false);
  // The message is built around the object's name, "Ufo", and has to appear exactly once.
  EXPECT_EQ(Log::Count(LogLevel::Error, std::string(UfoMovements::kNoBoundariesBefore) + "Ufo" +
                                            std::string(UfoMovements::kNoBoundariesAfter)),
            1);
  EXPECT_EQ(m.transform().position(), Vector3(2, 3, 0));
  EXPECT_TRUE(Hidden(m));
  Step(81);
  EXPECT_TRUE(Shown(m)) << "the rest of the cycle runs where it is";
  EXPECT_EQ(m.transform().position(), Vector3(2, 3, 0));
}

TEST_F(UfoMovementsTest, JumpTimeline) {
  struct Case {
    float radius;  // scripted draw of the unit-circle point, at angle 0
    Vector2 push;
  };
  // The draw of 0.25 still gives the full impulse of 4, so only the direction of the drawn point
  // counts, not its length. A draw of 0 puts the point at the centre, which has no direction and
  // gives no push.
  const Case cases[] = {{0.25f, {4, 0}}, {0, {0, 0}}};
  for (const Case& c : cases) {
    ufotest::UfoDice dice({0, c.radius});
    UfoMovements& m = Ufo(Movement::Random, {0, 0, 0}, [](UfoMovements& u) {
      u.brutalHyperspace = 2;
      u.timeInTheHyperspace = 0.5f;
      u.impulseForce = 4;
      u.shoot = true;
      // 2.25 s is frame 144, inside the jump that lasts from frame 128 to 160, so this volley
      // shows that being hidden does not stop the fire.
      u.timeBeforeShooting = 2.25f;
    });
    Step(127);
    EXPECT_EQ(m.brutalState, UfoMovements::BrutalState::Idle);
    EXPECT_TRUE(Shown(m));
    Step(1);  // 2 s: the jump
    EXPECT_EQ(m.brutalState, UfoMovements::BrutalState::Teleporting);
    EXPECT_EQ(m.brutalTime, 0);
    EXPECT_TRUE(Hidden(m));
    EXPECT_NEAR(m.rb->velocity().x, c.push.x, 1e-4);
    EXPECT_NEAR(m.rb->velocity().y, c.push.y, 1e-4);
    Step(16);  // 2.25 s: fires while hidden
    EXPECT_EQ(Fired(), 1);
    Step(15);
    EXPECT_TRUE(Hidden(m));
    Step(1);  // 0.5 s in the jump: out again, stopped
    EXPECT_EQ(m.brutalState, UfoMovements::BrutalState::Idle);
    EXPECT_TRUE(Shown(m));
    EXPECT_EQ(m.rb->velocity(), Vector2(0, 0));
    // Pushed at 4 units per second for 0.5 s, it should be about 2 units along; without a push it
    // stays at 0.
    EXPECT_NEAR(m.transform().position().x, c.push.x * 0.5f, 0.1f);
    EXPECT_TRUE(m.shoot) << "the jump leaves the fire flag alone";
    m.gameObject().SetActive(false);
    ReturnAll();
  }
}

TEST_F(UfoMovementsTest, JumperCutOffMidJumpJumpsAgainWhenReused) {
  UfoMovements& m = Ufo(Movement::Random, {0, 0, 0}, [](UfoMovements& u) {
    u.brutalHyperspace = 1;
    u.timeInTheHyperspace = 1;
    u.impulseForce = 1;
  });
  // The jump starts at frame 64, so the UFO is cut off 8 frames into it, hidden and still moving.
  Step(64 + 8);
  ASSERT_EQ(m.brutalState, UfoMovements::BrutalState::Teleporting);
  m.SetEnabled(false);
  m.gameObject().SetActive(false);
  EXPECT_EQ(m.brutalState, UfoMovements::BrutalState::Idle);

  m.gameObject().SetActive(true);
  // The cut came while both were off, and these UFOs carry no health component to switch them on,
  // so the test does it.
  m.sr->SetEnabled(true);
  m.col->SetEnabled(true);
  m.SetEnabled(true);
  Step(64);
  EXPECT_EQ(m.brutalState, UfoMovements::BrutalState::Teleporting);
}

TEST_F(UfoMovementsTest, BurstTimelineAndReuse) {
  UfoMovements& m = Ufo(Movement::Fixed, {1, 1, 0}, [](UfoMovements& u) {
    u.burgerCooldown = 2;
    u.burstShoot = 1;
    u.timeBeforeShooting = 0.25f;
  });
  // 2 s of calm are 128 frames. The burst then lasts 64 frames with volleys at 16, 32, 48 and 64,
  // the fourth in its very last frame.
  Step(127);
  EXPECT_FALSE(m.shoot);
  EXPECT_EQ(m.burgerState, UfoMovements::BurgerState::Idle);
  Step(1);  // 2 s of calm: the burst
  EXPECT_EQ(m.burgerState, UfoMovements::BurgerState::Shooting);
  EXPECT_TRUE(m.shoot);
  EXPECT_EQ(m.burgerTime, 0);
  Step(63);
  EXPECT_EQ(Fired(), 3);
  Step(1);  // 1 s of burst: its fourth volley, then calm
  EXPECT_EQ(Fired(), 4);
  EXPECT_FALSE(m.shoot);
  EXPECT_EQ(m.burgerState, UfoMovements::BurgerState::Idle);
  EXPECT_EQ(m.transform().position(), Vector3(1, 1, 0)) << "no movement of its own";
  Step(127);
  EXPECT_FALSE(m.shoot);
  Step(1);
  EXPECT_TRUE(m.shoot) << "the next burst after a full calm";

  // Destroyed mid-burst and reused: a full calm first, without fire.
  Step(10);
  m.SetEnabled(false);
  m.gameObject().SetActive(false);
  // Four shots from the first burst are still out and would spoil the count of 0 checked after
  // reuse.
  ReturnAll();
  m.gameObject().SetActive(true);
  m.SetEnabled(true);
  EXPECT_EQ(m.burgerState, UfoMovements::BurgerState::Idle);
  EXPECT_FALSE(m.shoot);
  Step(127);
  EXPECT_EQ(Fired(), 0);
  Step(1);
  EXPECT_TRUE(m.shoot);
}

TEST_F(UfoMovementsTest, TimeScaleZeroFreezesEveryMode) {
  // The ship gives the follower something to move towards; without one it would stand still even
  // with time running.
  Ship({0, 0});
  auto fire = [](UfoMovements& u) {
    u.shoot = true;
    u.timeBeforeShooting = 0.5f;
  };
  std::vector<UfoMovements*> ufos = {
      &Ufo(Movement::FollowPlayer, {10, 0, 0},
           [&](UfoMovements& u) {
             fire(u);
             u.ufoSpeed = 1;
             u.stopAtDistance = 3;
           }),
      &Ufo(Movement::Teleport, {0, 0, 0},
           [](UfoMovements& u) {
             u.hyperspaceIn = 1;
             u.timeBeforeShooting = 0.5f;
           }),
      &Ufo(Movement::Random, {0, 0, 0},
           [&](UfoMovements& u) {
             fire(u);
             u.brutalHyperspace = 1;
             u.timeInTheHyperspace = 1;
             u.impulseForce = 3;
           }),
      &Ufo(Movement::Fixed, {0, 0, 0},
           [](UfoMovements& u) {
             u.burgerCooldown = 0.5f;
             u.burstShoot = 1;
             u.timeBeforeShooting = 0.25f;
           }),
  };
  // At frame 104 the follower is on its way, the teleporter is 23 frames into being shown, the
  // jumper 40 frames into its jump and the fixed one 8 frames into a new calm. The random modes
  // have no script here, so the test compares with a snapshot instead of known points.
  Step(64 + 40);  // every mode mid-way through something
  struct Snapshot {
    Vector3 position;
    float timers;
    bool shown, shoot;
    // Floats are compared exactly on purpose, since frozen values may not change at all.
    bool operator==(const Snapshot&) const = default;
  };
  auto snap = [](UfoMovements& u) {
    return Snapshot{u.transform().position(),
                    u.shootCooldown + u.currentTime + u.brutalTime + u.burgerTime,
                    u.gameObject().GetComponentInChildren<SpriteRenderer>()->enabled(), u.shoot};
  };
  std::vector<Snapshot> before;
  for (auto* u : ufos) before.push_back(snap(*u));
  const int fired = Fired();
  Time::SetTimeScale(0);
  // At normal scale this would be 6.25 s, long enough for every mode here to move on or change
  // state.
  Step(400);
  for (size_t i = 0; i < ufos.size(); ++i) EXPECT_EQ(snap(*ufos[i]), before[i]) << "mode " << i;
  EXPECT_EQ(Fired(), fired);
}

}  // namespace

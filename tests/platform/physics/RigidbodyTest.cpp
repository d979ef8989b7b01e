/*
 * Checks how a Rigidbody2D, its transform and its colliders stay in step with the Box2D world.
 * Writes to transforms and bodies must be visible to queries and getters at once, while velocities
 * turn into movement when a 0.02 s step runs. The tests also follow a body through the changes
 * that create or drop it: reparenting, deactivation, disabling and a scene change. Expected
 * velocities assume no gravity, except in the test that sets it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"

using namespace platform;
using physicstest::Body;
using physicstest::Col;

namespace {

constexpr float kEps = 1e-4f;

// Pushes its body in OnEnable, which runs before the Rigidbody2D's own when added first.
class Launcher : public Component {
 public:
  // The lookup needs the Rigidbody2D to be on the object already, so the object has to be
  // assembled while inactive and then activated.
  void OnEnable() override {
    auto* rb = gameObject().GetComponent<Rigidbody2D>();
    rb->SetVelocity({0, 3});
    rb->AddForce({1, 0}, ForceMode2D::Impulse);
  }
};

class RigidbodyTest : public physicstest::PhysicsFixture {};

TEST_F(RigidbodyTest, TransformWriteTeleportsTheBodyAndItsChildColliders) {
  GameObject& ship = Ball("Ship", {0, 0});
  GameObject& wing = scene->CreateObject("Wing", &ship.transform());
  wing.transform().SetLocalPosition({2, 0, 0});
  auto& wingCol = wing.AddComponent<CircleCollider2D>();
  wingCol.SetRadius(0.25f);
  EXPECT_EQ(wingCol.attachedRigidbody(), &Body(ship));
  // The wing has no rigidbody of its own, so its collider attaches to the one on its parent.
  EXPECT_EQ(world().bodyCount(), 1);  // one compound body

  Body(ship).SetVelocity({1, 0});
  ship.transform().SetPositionAndRotation({5, 5, 0}, 90);
  // No step has run since the transform write; position and rotation must already be the new ones.
  EXPECT_NEAR(Body(ship).position().x, 5, kEps);
  EXPECT_NEAR(Body(ship).rotation(), 90, kEps);
  // The wing's collider went along: 2 units along the turned x axis, that is up.
  EXPECT_EQ(world().OverlapCircle({5, 7}, 0.1f), &wingCol);
  EXPECT_EQ(world().OverlapCircle({7, 5}, 0.1f), nullptr);

  Physics();
  Vector3 p = ship.transform().position();
  // Velocity is in world space: it still points along x after the quarter turn, giving 5 + 1 ×
  // 0.02.
  EXPECT_NEAR(p.x, 5.02f, kEps);  // the velocity survived the teleport
  EXPECT_NEAR(p.y, 5, kEps);
  EXPECT_NEAR(ship.transform().rotation(), 90, kEps);

  // Moving the child within the body moves its fixture too.
  wing.transform().SetLocalPosition({0, 1, 0});
  // Local (0, 1) under the same turn becomes (-1, 0), hence the probe one unit to the left of the
  // ship.
  EXPECT_EQ(world().OverlapCircle(ship.transform().position().xy() + Vector2{-1, 0}, 0.1f),
            &wingCol);

  // A collider put under the ship joins its body, and leaves it when taken out again.
  GameObject& pod = scene->CreateObject("Pod");
  auto& podCol = pod.AddComponent<CircleCollider2D>();
  EXPECT_EQ(podCol.attachedRigidbody(), nullptr);
  pod.transform().SetParent(&ship.transform());
  EXPECT_EQ(podCol.attachedRigidbody(), &Body(ship));
  pod.transform().SetParent(nullptr);
  EXPECT_EQ(podCol.attachedRigidbody(), nullptr);
  EXPECT_EQ(world().bodyCount(), 2);  // the ship's, and the pod's own fixed one
}

TEST_F(RigidbodyTest, ForcesPushTheWayTheyAreGiven) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody2D&)> push;
    Vector2 velocity;       // after one 0.02 s step
    float angularVelocity;  // degrees per second, after the step
  };
  // A force acts for one step, so 50 × 0.02 / 1 gives 1 unit per second, whereas an impulse is
  // just divided by the mass: 4 / 2 = 2. Relative pushes are turned with the body, so local up at
  // 90 degrees is -x and at -90 degrees is +x.
  const Case cases[] = {
      {"force along x, mass 1",
       [](Rigidbody2D& rb) {
         rb.AddForce({50, 0});
       },
       {1, 0},
       0},
      {"impulse, mass 2",
       [](Rigidbody2D& rb) {
         rb.SetMass(2);
         rb.AddForce({0, 4}, ForceMode2D::Impulse);
       },
       {0, 2},
       0},
      {"relative force follows the nose (turned 90: up is -x)",
       [](Rigidbody2D& rb) {
         // The turn is written just before the push, with no step between them, so the push must
         // already use the new rotation.
         rb.transform().SetRotation(90);
         rb.AddRelativeForce({0, 50});
       },
       {-1, 0},
       0},
      {"relative impulse, turned -90",
       [](Rigidbody2D& rb) {
         rb.transform().SetRotation(-90);
         rb.AddRelativeForce({0, 2}, ForceMode2D::Impulse);
       },
       {2, 0},
       0},
      {"angular impulse spins counter-clockwise",
       [](Rigidbody2D& rb) {
         // Even a drag of 0.05 would take about 0.09 degrees per second off the spin in one step,
         // more than the 0.01 tolerance below.
         rb.SetAngularDrag(0);
         rb.AddTorque(0.125f * 90 * kDeg2Rad, ForceMode2D::Impulse);  // I = m r^2 / 2 = 0.125
       },
       {0, 0},
       90},
      {"frozen rotation takes no torque",
       [](Rigidbody2D& rb) {
         rb.SetFreezeRotation(true);
         rb.AddTorque(10, ForceMode2D::Impulse);
         // A frozen body must drop a spin that is set directly, as well as one that comes from
         // torque.
         rb.SetAngularVelocity(45);
       },
       {0, 0},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = Ball(c.name, {0, 0});
    c.push(Body(o));
    Physics();
    EXPECT_NEAR(Body(o).velocity().x, c.velocity.x, kEps);
    EXPECT_NEAR(Body(o).velocity().y, c.velocity.y, kEps);
    EXPECT_NEAR(Body(o).angularVelocity(), c.angularVelocity, 1e-2f);
    Destroy(o);
  }
}

TEST_F(RigidbodyTest, MassIsSetOrComesFromDensityAndDragSlows) {
  GameObject& o = Ball("O", {0, 0}, 0.5f);
  Rigidbody2D& rb = Body(o);
  EXPECT_NEAR(rb.mass(), 1, kEps);
  EXPECT_NEAR(rb.inertia(), 0.5f * 1 * 0.25f, kEps);  // a disc: m r^2 / 2
  rb.SetMass(4);
  // Setting the mass scales the inertia with it: 0.5 × 4 × 0.25 = 0.5, up from 0.125.
  EXPECT_NEAR(rb.inertia(), 0.5f * 4 * 0.25f, kEps);
  rb.SetUseAutoMass(true);
  // Density changes after auto mass is on, so the mass must follow: 2 × π × 0.25 is about 1.571,
  // no longer the 4 set by hand.
  Col(o).SetDensity(2);
  EXPECT_NEAR(rb.mass(), 2 * kPi * 0.25f, 1e-3f);

  rb.SetVelocity({10, 0});
  rb.SetDrag(5);
  Physics();
  // Box2D's damping gives 10 / (1 + 0.02 × 5), about 9.09. The bounds are loose enough not to tie
  // the test to that formula.
  EXPECT_LT(rb.velocity().x, 10);
  EXPECT_GT(rb.velocity().x, 8);
}

// A body with only triggers takes its steps outside Box2D's solver; it must land exactly where
// Box2D takes the same body with a solid collider, bit for bit, whatever clamps and drags apply.
TEST_F(RigidbodyTest, TriggerOnlyBodiesMoveExactlyAsBox2DMovesASolidOne) {
  // The fast case moves about 175 × 0.02 = 3.5 units and turns 400 degrees per step, beyond
  // Box2D's stock limits of 2 units and a quarter turn, so both paths have to clamp alike. The
  // kinematic case carries drag and gravity scale because Box2D applies neither to such bodies.
  struct Case {
    const char* name;
    Vector2 velocity;
    float spin;  // degrees per second
    float drag, angularDrag, gravityScale;
    RigidbodyType2D type;
  } cases[] = {
      {"drifting", {1.3f, -0.7f}, 33, 0, 0.05f, 0, RigidbodyType2D::Dynamic},
      {"dragged", {7.1f, 2.9f}, -400, 2.5f, 1.5f, 0, RigidbodyType2D::Dynamic},
      {"too fast for one step", {150, -90}, 20000, 0, 0, 0, RigidbodyType2D::Dynamic},
      {"falling", {0.4f, 3}, 0, 0.3f, 0, 1.5f, RigidbodyType2D::Dynamic},
      {"kinematic", {-2.2f, 0.9f}, 75, 1, 1, 1, RigidbodyType2D::Kinematic},
  };
  world().SetGravity({0, -9.81f});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* balls[2];
    for (int solid = 0; solid < 2; ++solid) {
      // Index 0 is the trigger and 1 the solid ball. They can share a starting point because a
      // trigger doesn't push on what it overlaps.
      GameObject& o = Ball(solid ? "Solid" : "Trigger", {0.3f, -1.7f}, 0.5f, solid == 0);
      Rigidbody2D& rb = Body(o);
      rb.SetBodyType(k.type);
      rb.SetDrag(k.drag);
      rb.SetAngularDrag(k.angularDrag);
      rb.SetGravityScale(k.gravityScale);
      rb.SetVelocity(k.velocity);
      rb.SetAngularVelocity(k.spin);
      balls[solid] = &o;
    }
    Physics(40);
    Rigidbody2D& glided = Body(*balls[0]);
    Rigidbody2D& solved = Body(*balls[1]);
    // Exact equality is intended: over 40 steps a different order of float operations could drift,
    // and a tolerance would hide it.
    EXPECT_EQ(glided.position().x, solved.position().x);
    EXPECT_EQ(glided.position().y, solved.position().y);
    EXPECT_EQ(glided.rotation(), solved.rotation());
    EXPECT_EQ(glided.velocity().x, solved.velocity().x);
    EXPECT_EQ(glided.velocity().y, solved.velocity().y);
    EXPECT_EQ(glided.angularVelocity(), solved.angularVelocity());
    EXPECT_NE(glided.position().x, 0.3f);  // it did move
    // Destruction is queued, so a further step runs before the next pair is created at the same
    // point.
    for (GameObject* o : balls) scene->QueueDestroy(*o);
    Physics();
  }
}

TEST_F(RigidbodyTest, ReactivationStartsAtTheTransformAtRestButKeepsPushesOfThatActivation) {
  GameObject& o = Ball("O", {0, 0});
  Body(o).SetVelocity({5, 0});
  Body(o).SetAngularVelocity(30);
  Physics();
  o.SetActive(false);
  EXPECT_EQ(world().bodyCount(), 0);
  o.transform().SetPosition({-3, 1});
  Body(o).SetVelocity({9, 9});  // the body is not there: nothing to keep
  o.SetActive(true);
  // Neither the 5 from before deactivation nor the 9 written while inactive may come back.
  EXPECT_EQ(Body(o).velocity(), Vector2::zero());
  EXPECT_EQ(Body(o).angularVelocity(), 0);
  EXPECT_NEAR(Body(o).position().x, -3, kEps);

  // A launcher ahead of the rigidbody pushes before the body exists; the push still counts.
  GameObject& shot = scene->CreateObject("Shot");
  // Built inactive so that both components exist before the first OnEnable, and so that the order
  // in which they were added decides whose runs first.
  shot.SetActive(false);
  shot.AddComponent<Launcher>();
  shot.AddComponent<Rigidbody2D>();
  shot.AddComponent<CircleCollider2D>();
  shot.SetActive(true);
  Physics();
  // The impulse of 1 on a mass of 1 adds to the velocity of (0, 3) set just before it, so both
  // pushes must be kept, in order.
  EXPECT_NEAR(Body(shot).velocity().x, 1, kEps);
  EXPECT_NEAR(Body(shot).velocity().y, 3, kEps);
}

TEST_F(RigidbodyTest, SwitchingTheRigidbodyOffLeavesItsCollidersFixedInPlace) {
  GameObject& o = Ball("O", {1, 0});
  Body(o).SetVelocity({3, 0});
  Body(o).SetEnabled(false);
  EXPECT_EQ(Col(o).attachedRigidbody(), nullptr);
  EXPECT_TRUE(Col(o).inWorld());
  // At 3 units per second, five steps would have carried a live body 0.3 units.
  Physics(5);
  EXPECT_EQ(o.transform().position(), (Vector3{1, 0, 0}));
  Body(o).SetEnabled(true);
  EXPECT_EQ(Col(o).attachedRigidbody(), &Body(o));
  EXPECT_EQ(world().bodyCount(), 1);

  // Unlike disabling the component, switching simulation off also hides the collider from queries.
  Body(o).SetSimulated(false);
  EXPECT_EQ(world().OverlapCircle({1, 0}, 0.1f), nullptr);
  Body(o).SetSimulated(true);
  EXPECT_EQ(world().OverlapCircle({1, 0}, 0.1f), &Col(o));
}

TEST_F(RigidbodyTest, KeptObjectFindsItsBodyInTheNextScene) {
  GameObject& keeper = Ball("Keeper", {2, 2});
  DontDestroyOnLoad(keeper);
  Physics();
  engine.RegisterScene("Next", [](Scene&) {});
  engine.LoadSceneNow("Next");
  // No step has run since the load, so the collider must already be in the new scene's world.
  // Physics2D is used here because world() goes through the fixture's own scene pointer.
  EXPECT_EQ(Physics2D::OverlapCircle({2, 2}, 0.1f), &Col(keeper));
  Body(keeper).SetVelocity({1, 0});
  Step(1, kStep);
  EXPECT_NEAR(keeper.transform().position().x, 2.02f, kEps);
}

}  // namespace

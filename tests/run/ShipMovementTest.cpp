/*
 * Runs the ship's thrust, turning and hyperspace jump on a hand-built ship with a real body,
 * steered by a virtual gamepad. Rotation reads the stick and, in automatic mode, also switches the
 * thrust of PlayerSpeed on and off; in manual mode the button does that. Thrust pushes the body
 * and drives the flame's alpha, and both movers hold the jump component because a hidden ship must
 * neither turn nor start thrusting. HyperspaceTest adds the parts a jump needs and follows it
 * phase by phase.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "assets/SoundNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/GenericGamepad.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/SaveManager.h"
#include "run/PlayerHealth.h"
#include "run/PlayerHyperspace.h"
#include "run/PlayerRotation.h"
#include "run/PlayerSpeed.h"
#include "scenes/AudioSetup.h"
#include "services/AudioAlchemist.h"
#include "support/InputFixture.h"
#include "support/SoundProbe.h"

using namespace platform;
using namespace quorvel;

namespace {

constexpr int kPad = 7;

// The ship's movers on a real body, with the real sound player.
class ShipMovementTest : public testsupport::InputFixture {
 public:
  ShipMovementTest() {
    CreateAudioAlchemist(*scene);
    ship = &scene->CreateObject("Ship");
    body = &ship->AddComponent<Rigidbody2D>();
    ship->AddComponent<CircleCollider2D>().SetTrigger(true);
    hull = &ship->AddComponent<SpriteRenderer>();
    hyper = &ship->AddComponent<PlayerHyperspace>();
    // Whether the ship is hidden is judged from the renderers in this list, so tests hide it by
    // disabling `hull`.
    hyper->sr = {hull};
    flame = Material::Create("Flame");
    speed = &ship->AddComponent<PlayerSpeed>();
    speed->rb = body;
    speed->speed = 10;
    speed->decreaseRate = 2;
    speed->trust = flame;
    // Two separate fields whose names differ in one capital; both are set.
    speed->hyperspace = hyper;
    speed->hyperSpace = hyper;
    rotation = &ship->AddComponent<PlayerRotation>();
    rotation->speed = speed;
    rotation->hyperSpace = hyper;
    // Gives the components their first frame before a test sends input.
    Step(1);
  }

  void Stick(Vector2 v) { GenericGamepad::SetVirtualStick(kPad, v); }
  void Thrust(bool down) { GenericGamepad::SetVirtualButton(kPad, GamepadButton::South, down); }
  static bool TrustPlaying() { return testsupport::SoundPlaying(SoundNames::kTrust); }
  float Alpha() const { return flame->GetFloat(Material::kAlpha); }

  GameObject* ship = nullptr;
  Rigidbody2D* body = nullptr;
  SpriteRenderer* hull = nullptr;
  PlayerHyperspace* hyper = nullptr;
  PlayerSpeed* speed = nullptr;
  PlayerRotation* rotation = nullptr;
  std::shared_ptr<Material> flame;
};

// Rotation 0 faces up the y axis and positive angles turn counterclockwise, so a stick to the
// right gives -90. Only the stick's direction counts: (0, -0.3) turns the ship fully to 180.
TEST_F(ShipMovementTest, TurnsAtOnceToFaceAnyNonZeroStick) {
  struct Case {
    Vector2 stick;
    float degrees;
  };
  for (Case c :
       {Case{{1, 0}, -90}, Case{{0, -0.3f}, 180}, Case{{-0.2f, 0.2f}, 45}, Case{{0, 1}, 0}}) {
    Stick(c.stick);
    Step(1);
    // Folds the difference into -180 to 180, so that a rotation of 270 matches the expected -90.
    EXPECT_NEAR(std::remainder(ship->transform().rotation() - c.degrees, 360.0f), 0, 1e-3)
        << c.stick.x << "," << c.stick.y;
  }
  Stick({0.05f, 0.0f});  // inside the dead zone: reads exactly (0, 0)
  Step(1);
  EXPECT_EQ(rotation->rotate, Vector2(0, 0));
  EXPECT_NEAR(ship->transform().rotation(), 0, 1e-3) << "a released stick does not turn";
  EXPECT_FALSE(speed->enableSpeed) << "manual mode: the stick never thrusts";
}

TEST_F(ShipMovementTest, AutomaticModeThrustsWhileTheStickIsPushed) {
  rotation->SetAutomaticMovement();
  Stick({0, 1});
  Step(1);
  EXPECT_TRUE(speed->enableSpeed);
  EXPECT_TRUE(rotation->automatic);
  EXPECT_TRUE(TrustPlaying());
  // Ten frames are about 0.16 s; at 10 units per second squared the speed nears 1.5, well above
  // the 0.5 asked for.
  Step(10);
  EXPECT_GT(body->velocity().y, 0.5f) << "pushed along the nose";
  EXPECT_NEAR(body->velocity().x, 0, 1e-4);
  Stick({0, 0});
  Step(1);
  EXPECT_FALSE(speed->enableSpeed);
  EXPECT_FALSE(TrustPlaying());
}

TEST_F(ShipMovementTest, ManualModeKeepsThrustLatchedByTheStickUntilTheButtonLets_go) {
  rotation->SetAutomaticMovement();
  Stick({1, 0});
  Step(1);
  // The mode changes while the stick is still pushed. Released earlier, in automatic mode, the
  // stick would have stopped the thrust itself.
  rotation->SetManualMovement();
  Stick({0, 0});
  Step(2);
  EXPECT_TRUE(speed->enableSpeed) << "the change of mode does not stop thrust";
  // In manual mode it is the button's release that stops thrust, so a full press and release is
  // needed to end the latched state.
  Thrust(true);
  Step(1);
  Thrust(false);
  Step(1);
  EXPECT_FALSE(speed->enableSpeed);
}

TEST_F(ShipMovementTest, HiddenShipIsHeldStillButStillPushedOneStep) {
  Thrust(true);
  Step(20);
  ASSERT_GT(body->velocity().magnitude(), 1);
  hull->SetEnabled(false);
  // A frame as long as one physics step, so that the velocity can be compared with exactly one
  // push.
  Step(1, 0.02);
  // Zeroed, then one step of thrust: F/m × dt (the linear damping is 0).
  EXPECT_NEAR(body->velocity().magnitude(), 10 * 0.02f, 1e-3);
  Stick({1, 0});
  Step(1);
  EXPECT_NEAR(ship->transform().rotation(), 0, 1e-3) << "no turning while hidden";
  // Thrust that was already on kept pushing while hidden. Only a fresh press shows the refusal, so
  // the button is let go for a frame first.
  Thrust(false);
  Step(1);
  Thrust(true);
  Step(1);
  EXPECT_FALSE(speed->enableSpeed) << "thrust refuses to start while hidden";
}

TEST_F(ShipMovementTest, FlameShowsWhileThrustingAndFadesOnScaledTime) {
  Thrust(true);
  Step(3, 0.02);
  EXPECT_EQ(Alpha(), 1);
  Thrust(false);
  Step(1, 0.25);  // one frame of 0.1 s (capped)
  EXPECT_NEAR(Alpha(), 1 - 2 * 0.1f, 1e-4);
  Time::SetTimeScale(0);
  Step(5, 0.05);
  EXPECT_NEAR(Alpha(), 0.8f, 1e-4) << "paused: the flame holds";
  Time::SetTimeScale(1);
  // Clears the material's alpha and the velocity but not alphaValue. The next frame of 0.05 s
  // therefore writes 0.8 - 2 * 0.05 = 0.7, and the flame comes back from 0 to fade out from there.
  speed->StopAlphaEngine();
  EXPECT_EQ(Alpha(), 0);
  EXPECT_NEAR(speed->alphaValue, 0.8f, 1e-4) << "the death's stop keeps the level";
  EXPECT_EQ(body->velocity(), Vector2(0, 0));
  Step(1, 0.05);
  EXPECT_NEAR(Alpha(), 0.7f, 1e-4) << "and the flame fades on from it";
}

TEST_F(ShipMovementTest, WorksWithoutAFlameMaterial) {
  // The flame is optional: thrust, stop and fade must each get by without a material and log no
  // error.
  speed->trust = nullptr;
  Thrust(true);
  Step(5, 0.02);
  EXPECT_GT(body->velocity().magnitude(), 0.5f);
  speed->StopAlphaEngine();
  Thrust(false);
  Step(2);
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

// The jump: timeline, refusals and arrival area.
class HyperspaceTest : public ShipMovementTest {
 public:
  // The base constructor has already stepped one frame, so the jump's fields are filled in after
  // the component's first update.
  HyperspaceTest() {
    hyper->rb = body;
    hyper->col = {ship->GetComponent<Collider2D>()};
    hyper->impulseForce = 4;
    hyper->timeBeforeEntering = 0.25f;
    hyper->hyperspaceTime = 0.5f;
    hyper->hyperspaceXCoordinates = 10;
    hyper->hyperspaceYCoordinates = 6;
    hyper->hyperTrailVFX = &scene->CreateObject("Trail").AddComponent<ParticleSystem>();
    special = &scene->CreateObject("Special");
    special->SetActive(false);
    hyper->hyperSpaceSpecialCollider = special;
    GameObject& profile = scene->CreateObject("Profile");
    hyper->saveManager = &profile.AddComponent<SaveManager>();
    health = &scene->CreateObject("Health").AddComponent<PlayerHealth>();
    hyper->health = {health};
  }
  // Takes two frames, one with the button down and one with it up, and these already count towards
  // the jump's 0.25 s before vanishing.
  void Press() {
    GenericGamepad::SetVirtualButton(kPad, GamepadButton::East, true);
    Step(1);
    GenericGamepad::SetVirtualButton(kPad, GamepadButton::East, false);
    Step(1);
  }
  bool CollidersOn() const { return hyper->col[0]->enabled(); }
  GameObject* special = nullptr;
  PlayerHealth* health = nullptr;
};

TEST_F(HyperspaceTest, JumpTimeline) {
  ship->transform().SetPosition({3, 3, 0});
  Press();  // the press frame and one more
  EXPECT_TRUE(hyper->triggerHyperspace);
  EXPECT_FALSE(CollidersOn());
  EXPECT_TRUE(hull->enabled()) << "not hidden during the kick";
  EXPECT_GT(body->velocity().y, 1) << "kicked along the nose";
  EXPECT_FALSE(special->activeSelf()) << "no upgrade, no special collider";
  // With the two frames of Press() this makes 17, one past the 16 frames of timeBeforeEntering.
  StepSeconds(0.25 - 1.0 / 64);
  EXPECT_FALSE(hull->enabled());
  EXPECT_TRUE(hyper->GetHyperSpaceState());
  StepSeconds(0.5);
  Vector3 p = ship->transform().position();
  EXPECT_LE(std::fabs(p.x), 10);
  EXPECT_LE(std::fabs(p.y), 6);
  EXPECT_FALSE(hull->enabled());
  // Sprites come back before the colliders do, so for a moment after arrival the ship is visible
  // but cannot be touched.
  StepSeconds(0.4);
  EXPECT_TRUE(hull->enabled());
  EXPECT_FALSE(CollidersOn());
  StepSeconds(0.4);
  EXPECT_TRUE(CollidersOn());
}

TEST_F(HyperspaceTest, OneJumpUntilReArmedAndNoneWhileDead) {
  Press();
  // Longer than the whole jump, which is over within about 1.6 s, so the position read next is
  // final.
  StepSeconds(2);
  Vector3 landed = ship->transform().position();
  Press();
  StepSeconds(2);
  EXPECT_EQ(ship->transform().position(), landed) << "used: the second press does nothing";
  hyper->ActiveHyperSpace();
  health->internalDeath = true;
  // A refused press does not use up the jump: the press further down works without another
  // ActiveHyperSpace().
  Press();
  EXPECT_FALSE(hyper->triggerHyperspace) << "refused while dead, the flag untouched";
  health->internalDeath = false;
  // An arrival area of zero size leaves the origin as the only landing point, which makes the
  // result exact.
  hyper->hyperspaceXCoordinates = hyper->hyperspaceYCoordinates = 0;
  Press();
  StepSeconds(2);
  EXPECT_EQ(ship->transform().position(), Vector3(0, 0, 0));
}

TEST_F(HyperspaceTest, TheUpgradeCarriesTheSpecialColliderUntilTheShipVanishes) {
  hyper->saveManager->lightspeed = true;
  Press();
  EXPECT_TRUE(special->activeSelf()) << "on for the kick";
  // 14 frames on top of the two of Press() make 16, the last moment before vanishing. The two
  // frames stepped next carry the ship past it.
  StepSeconds(0.25 - 2.0 / 64);
  EXPECT_TRUE(special->activeSelf());
  StepSeconds(2.0 / 64);
  EXPECT_TRUE(hyper->GetHyperSpaceState());
  EXPECT_FALSE(special->activeSelf()) << "off as the ship vanishes";
  StepSeconds(2);
  EXPECT_FALSE(special->activeSelf());
}

// The death switches the jump's component off; a jump already under way runs to its end and
// gives the ship its sprites and colliders back, whenever in the jump the death comes.
TEST_F(HyperspaceTest, ADeathDuringTheJumpLetsItRunToItsEnd) {
  // The delays put the death in the kick, in the hidden time from 0.25 to 0.75 s, and after that
  // time has run out.
  for (double deathAfter : {0.0, 0.4, 1.0}) {
    SCOPED_TRACE(deathAfter);
    // Each pass uses up its jump, so it has to be armed again, and the ship goes back to (3, 3) so
    // that the move to the origin shows.
    hyper->ActiveHyperSpace();
    ship->transform().SetPosition({3, 3, 0});
    hyper->hyperspaceXCoordinates = hyper->hyperspaceYCoordinates = 0;
    Press();
    StepSeconds(deathAfter);
    hyper->SetEnabled(false);
    // Covers a complete jump even when the death comes straight after the press.
    StepSeconds(1.6);
    EXPECT_EQ(ship->transform().position(), Vector3(0, 0, 0)) << "moved";
    EXPECT_TRUE(hull->enabled());
    EXPECT_TRUE(CollidersOn());
    hyper->SetEnabled(true);
  }
}

TEST_F(HyperspaceTest, EmptyRendererListCountsAsHidden) {
  // With no renderer in the list there is none that is on, so the state reads as hidden. That is
  // why the fixture fills `sr` before any movement is tested.
  hyper->sr.clear();
  EXPECT_TRUE(hyper->GetHyperSpaceState());
}

}  // namespace

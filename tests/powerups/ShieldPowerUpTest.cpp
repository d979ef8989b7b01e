/*
 * Raises the shield through the button or a direct trigger call and follows it, in frames of 1/64
 * s, until it falls. The power-ups under test share one shield object, and its active state tells
 * whether the shield is up: while it is, a second firing is refused and hazards pass the ship. The
 * fixture opens the field first, then grants ownership and adds the power-up.
 */
#include <gtest/gtest.h>

#include "assets/SoundNames.h"
#include "platform/render/FeedbackPlayer.h"
#include "powerups/PowerUpField.h"
#include "powerups/ShieldPowerUp.h"
#include "run/PlayerCollider.h"
#include "run/PlayerRotation.h"
#include "run/PlayerSpeed.h"
#include "support/SoundProbe.h"

using namespace platform;
using namespace quorvel;

namespace {

// An owned shield with a full meter, fired with the right shoulder.
class ShieldPowerUpTest : public poweruptest::PowerUpField {
 public:
  ShieldPowerUpTest() {
    Open();
    profile->shield = true;
    shield = &AddShield();
  }

  // A second call adds another power-up with its own meter and effects but the same shieldObject,
  // which is what makes the two compete.
  ShieldPowerUp& AddShield(float duration = 5) {
    auto& s = AddPowerUp<ShieldPowerUp>(100);
    s.shieldDuration = duration;
    s.shieldObject = shieldObject;
    s.shieldOn = {&Quiet(scene->CreateObject("On"))};
    s.shieldOff = {&Quiet(scene->CreateObject("Off"))};
    return s;
  }
  void Fire() { Press(GamepadButton::RightShoulder); }

  ShieldPowerUp* shield = nullptr;
};

TEST_F(ShieldPowerUpTest, UpForItsDurationAndTailOnScaledTime) {
  Fire();  // fired in the press frame; one frame has passed since
  EXPECT_TRUE(shieldObject->activeSelf());
  EXPECT_TRUE(shield->shieldOn[0]->isPlaying());
  EXPECT_EQ(shield->bar.powerUpAmount, 0.0f);

  StepSeconds(5.2);
  Time::SetTimeScale(0);  // a pause extends it
  Step(64);
  Time::SetTimeScale(1);
  Step(4);  // 5.28 s of scaled time
  EXPECT_TRUE(shieldObject->activeSelf());
  EXPECT_FALSE(shield->shieldOff[0]->isPlaying());

  Step(3);  // 5.33 s
  EXPECT_FALSE(shieldObject->activeSelf());
  EXPECT_TRUE(shield->shieldOff[0]->isPlaying());
}

// The rise and the fall each have their sound and a bloom of the screen.
TEST_F(ShieldPowerUpTest, SoundsAndBloomMarkTheRiseAndTheFall) {
  auto& bloom = scene->CreateObject("Bloom").AddComponent<FeedbackPlayer>();
  bloom.feedbacks = {Feedback::Alpha([](float) {}, 0, 1, 0.2f)};
  feedbacks->shieldBloom = &bloom;
  auto plays = [](std::string_view sound) { return testsupport::SoundSource(sound).playCount(); };
  Fire();
  EXPECT_EQ(plays(SoundNames::kShieldOn), 1);
  EXPECT_EQ(plays(SoundNames::kShieldOff), 0);
  EXPECT_EQ(bloom.playCount(), 1);
  StepSeconds(5.2);
  EXPECT_EQ(plays(SoundNames::kShieldOff), 0);
  EXPECT_EQ(bloom.playCount(), 1);
  StepSeconds(0.2);
  EXPECT_FALSE(shieldObject->activeSelf());
  EXPECT_EQ(plays(SoundNames::kShieldOn), 1);
  EXPECT_EQ(plays(SoundNames::kShieldOff), 1);
  EXPECT_EQ(bloom.playCount(), 2) << "a second bloom as the shield falls";
}

TEST_F(ShieldPowerUpTest, WhileUpEveryPowerUpSharingTheShieldRefuses) {
  auto& second = AddShield();
  Fire();  // both listen to the same button: whichever runs first raises the shield
  EXPECT_TRUE(shieldObject->activeSelf());
  // One meter is spent to 0 and the other stays at 100, so the sum is 100 whichever ran first; 200
  // would mean that neither fired and 0 that both did.
  EXPECT_EQ(shield->bar.powerUpAmount + second.bar.powerUpAmount, 100.0f)
      << "exactly one of them fired";

  shield->bar.powerUpAmount = second.bar.powerUpAmount = 100;
  Fire();
  EXPECT_EQ(shield->bar.powerUpAmount, 100.0f);
  EXPECT_EQ(second.bar.powerUpAmount, 100.0f);
}

TEST_F(ShieldPowerUpTest, WithoutAShieldGateARefireRestartsTheSequence) {
  // Without this reference the power-up no longer refuses while the shield is up. The second
  // firing at 0.75 s then starts a new 1.3 s, so the shield stands at 1.5 s and is down at 2.1 s,
  // past 2.05 s.
  shield->shield = nullptr;
  shield->shieldDuration = 1;
  shield->CheckIfWeCanTrigger();
  StepSeconds(0.75);
  shield->bar.powerUpAmount = 100;
  shield->CheckIfWeCanTrigger();
  StepSeconds(0.75);  // the first sequence would have ended at 1.3 s
  EXPECT_TRUE(shieldObject->activeSelf());
  StepSeconds(0.6);
  EXPECT_FALSE(shieldObject->activeSelf());
}

TEST_F(ShieldPowerUpTest, HazardsPassTheShipOnlyWhileTheShieldIsUp) {
  // The ship's death needs its controls; they sit on an inactive object and never run.
  GameObject& controls = scene->CreateObject("Controls");
  controls.SetActive(false);
  health->shoot = gun;
  health->speed = &controls.AddComponent<PlayerSpeed>();
  health->speed->rb = body;
  health->rotation = &controls.AddComponent<PlayerRotation>();
  health->hyperspace = hyper;
  health->vfxDestroyed = &Quiet(scene->CreateObject("Explosion"));
  health->gameoverManager = &scene->CreateObject("Game Over");
  // A single life makes the first unshielded hit fatal, so GetState() tells at once whether a
  // touch got through.
  health->maxLives = 1;
  auto& hit = ship->AddComponent<PlayerCollider>();
  hit.health = health;
  hit.shield = shieldObject;

  // The rock is placed on the ship for three frames and then deactivated, so it cannot cause a
  // later contact.
  auto touch = [this] {
    GameObject& rock = scene->CreateObject("Rock");
    rock.tag = std::string(Tags::kHazard);
    rock.transform().SetPosition(ship->transform().position());
    rock.AddComponent<Rigidbody2D>();
    rock.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    Step(3);
    rock.SetActive(false);
  };
  ship->transform().SetPosition({0, 0, 0});
  Fire();
  touch();
  EXPECT_FALSE(health->GetState()) << "the shield is up";
  EXPECT_EQ(shieldObject->tag, Tags::kShied);

  StepSeconds(5.5);
  ASSERT_FALSE(shieldObject->activeSelf());
  touch();
  EXPECT_TRUE(health->GetState());
}

}  // namespace

/*
 * Tests the behaviour that power-ups share, using a probe whose effect only records that it fired.
 * Each frame a meter fills by its rate over scaled time, and a full one takes the ready look and
 * re-arms the ship's jump. CheckIfWeCanTrigger() is the gate: it spends the meter, runs the effect
 * and then starts the particles, or changes nothing. One second is 64 frames here, so a rate of 64
 * adds one unit a frame.
 */
#include <gtest/gtest.h>

#include "powerups/PowerUpField.h"

using namespace platform;
using namespace quorvel;

namespace {

// A power-up that fires into a record: what the meter and the effect showed at that moment.
class ProbePowerUp : public PowerUp {
 public:
  bool owned = true;
  int fired = 0;
  // Outside the meter's 0..100 range, so a probe that never fired cannot pass for one that fired
  // at zero.
  float amountWhenFired = -1;
  bool effectBeforeTrigger = false;

  bool GetPowerUp() override { return owned; }
  void TriggerPowerUp() override {
    ++fired;
    amountWhenFired = bar.powerUpAmount;
    // Read inside the effect, before the caller starts the particles, which is how a test can tell
    // the order of the two.
    effectBeforeTrigger = ps->isPlaying();
  }
};

class PowerUpTest : public poweruptest::PowerUpField {
 public:
  // The pool's first frame is spent here, so the frames a test steps count from the moment its
  // power-up exists.
  PowerUpTest() { Open(); }
};

TEST_F(PowerUpTest, MeterFillsOverScaledTimeAndStopsAtFull) {
  struct Case {
    float start, regen, timeScale;
    int frames;
    float expected;
  };
  // The fill is regen × frames / 64 × time scale: 10 × 64 / 64 × 0.5 gives 5 in the slowed row. In
  // the clamped row 99.5 + 1 would be 100.5, and in the last but one 90 + 8 × 10 would be 170;
  // both stop at 100.
  const Case cases[] = {
      {0, 10, 1, 64, 10},      // one second
      {0, 10, 0.5f, 64, 5},    // slowed time
      {20, 10, 0, 64, 20},     // paused: no fill
      {99.5f, 64, 1, 1, 100},  // clamped in the frame that would pass full
      {90, 640, 1, 8, 100},    // stays full
      {-5, 0, 1, 1, 0},        // kept within 0..100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " regen " << c.regen);
    auto& p = AddPowerUp<ProbePowerUp>(c.start, c.regen);
    Time::SetTimeScale(c.timeScale);
    Step(c.frames);
    // The scale is static, so it is put back at once, before the next case builds its own
    // power-up.
    Time::SetTimeScale(1);
    EXPECT_NEAR(p.bar.powerUpAmount, c.expected, 1e-3);
    EXPECT_NEAR(p.barToFill->fillAmount, c.expected / 100, 1e-5);
    // Switched off so that this meter does not go on running beside the next case's.
    p.gameObject().SetActive(false);
  }
}

TEST_F(PowerUpTest, ReadyLookAndReArmBeginTheFrameAfterTheMeterFills) {
  auto& p = AddPowerUp<ProbePowerUp>(99.5f, 64);  // one unit a frame
  auto sceneLook = Material::Create("Scene");
  // One material that is neither the ready nor the spent look, so any change to the three parts
  // shows.
  p.container->material = p.icons->material = p.barToFill->material = sceneLook;
  // True means the jump is used up and false means it is armed, so re-arming shows as this flag
  // turning false.
  hyper->triggerHyperspace = true;

  Step(1);
  EXPECT_EQ(p.bar.powerUpAmount, 100.0f);
  // The meter is full but the look is still the old one: a frame acts on the fullness it finds at
  // its start, not on what it has just added.
  EXPECT_EQ(p.container->material, sceneLook);
  EXPECT_EQ(p.barToFill->material, sceneLook);
  EXPECT_TRUE(hyper->triggerHyperspace);

  Step(1);
  EXPECT_EQ(p.container->material, p.containerReady);
  EXPECT_EQ(p.icons->material, p.iconReady);
  EXPECT_EQ(p.barToFill->material, p.iconReady);
  EXPECT_FALSE(hyper->triggerHyperspace);

  // While it stays full the jump is re-armed every frame.
  hyper->triggerHyperspace = true;
  Step(1);
  EXPECT_FALSE(hyper->triggerHyperspace);
}

TEST_F(PowerUpTest, WithoutAReadyIconTheBarKeepsItsLook) {
  auto& p = AddPowerUp<ProbePowerUp>(100);
  // Without iconReady the bar's material is left alone both when the meter is full and when it is
  // spent, and the null icons and container are skipped.
  p.iconReady = nullptr;
  p.icons = nullptr;
  p.container = nullptr;
  auto sceneLook = Material::Create("Scene");
  p.barToFill->material = sceneLook;
  Step(1);
  p.CheckIfWeCanTrigger();
  EXPECT_EQ(p.fired, 1);
  EXPECT_EQ(p.barToFill->material, sceneLook);
}

TEST_F(PowerUpTest, OnlyAMeterAtExactlyFullReArmsTheJump) {
  auto& charging = AddPowerUp<ProbePowerUp>(50, 0);
  auto& locked = AddPowerUp<ProbePowerUp>(100, 0);
  locked.owned = false;
  hyper->triggerHyperspace = true;
  // With the full meter switched off, only the half-filled one could touch the flag during the
  // next three frames.
  locked.gameObject().SetActive(false);
  Step(3);
  EXPECT_TRUE(hyper->triggerHyperspace) << "a meter at 50 must not re-arm";

  // A power-up the player does not own still re-arms, and still refuses presses.
  locked.gameObject().SetActive(true);
  // One frame is enough, since this meter was created full and has no filling frame to wait for.
  Step(1);
  EXPECT_FALSE(hyper->triggerHyperspace);
  EXPECT_EQ(locked.container->material, locked.containerReady);
  locked.CheckIfWeCanTrigger();
  EXPECT_EQ(locked.fired, 0);
  EXPECT_EQ(locked.bar.powerUpAmount, 100.0f);
  EXPECT_EQ(charging.bar.powerUpAmount, 50.0f);
}

TEST_F(PowerUpTest, TheGateRefusesUnlessAliveVisibleOwnedUnshieldedAndFull) {
  struct Case {
    const char* name;
    bool dead, hidden, owned, shieldUp;
    float amount;
    bool fires;
  };
  // Each refusing row breaks a single condition, so a failure points at one check. The 99.99 row
  // shows that nearly full is not rounded up.
  const Case cases[] = {
      {"all clear", false, false, true, false, 100, true},
      {"dead", true, false, true, false, 100, false},
      {"hidden in hyperspace", false, true, true, false, 100, false},
      {"not owned", false, false, false, false, 100, false},
      {"shield up", false, false, true, true, 100, false},
      {"not full", false, false, true, false, 99.99f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& p = AddPowerUp<ProbePowerUp>(c.amount);
    Step(1);  // full meters show ready
    p.owned = c.owned;
    health->internalDeath = c.dead;
    // Hidden is judged by the hull's renderer, the one that the jump component holds in its sr
    // list.
    hull->SetEnabled(!c.hidden);
    shieldObject->SetActive(c.shieldUp);
    auto lookBefore = p.container->material;

    // After a fire the second call finds the meter at 0 and is refused, so the count stays at 1;
    // in the other rows both calls must be refused.
    p.CheckIfWeCanTrigger();
    Time::SetTimeScale(0);  // the gate does not look at the time scale
    p.CheckIfWeCanTrigger();
    Time::SetTimeScale(1);

    EXPECT_EQ(p.fired, c.fires ? 1 : 0);
    if (c.fires) {
      EXPECT_EQ(p.amountWhenFired, 0.0f) << "spent before the effect";
      EXPECT_FALSE(p.effectBeforeTrigger) << "the particles come after the effect";
      EXPECT_TRUE(p.ps->isPlaying());
      EXPECT_EQ(p.container->material, p.containerNotReady);
      EXPECT_EQ(p.icons->material, p.iconNotReady);
      EXPECT_EQ(p.barToFill->material, p.iconNotReady);
    } else {
      EXPECT_EQ(p.bar.powerUpAmount, c.amount);
      EXPECT_EQ(p.container->material, lookBefore);
      EXPECT_FALSE(p.ps->isPlaying());
    }
    // The ship and shield are shared by all rows, so their state is restored before the next one
    // starts.
    p.gameObject().SetActive(false);
    health->internalDeath = false;
    hull->SetEnabled(true);
    shieldObject->SetActive(false);
  }
}

TEST_F(PowerUpTest, AFiredMeterFillsAgainFromZero) {
  auto& p = AddPowerUp<ProbePowerUp>(100, 50);
  p.CheckIfWeCanTrigger();
  EXPECT_EQ(p.bar.powerUpAmount, 0.0f);
  StepSeconds(1);
  EXPECT_NEAR(p.bar.powerUpAmount, 50, 1e-3);
  // The meter is only at 50 after one second, so this second try is refused and the count stays at
  // 1.
  p.CheckIfWeCanTrigger();
  EXPECT_EQ(p.fired, 1);
}

TEST_F(PowerUpTest, FeedbacksLockAndUnlockThePauseControl) {
  feedbacks->TriggerSeismic();
  EXPECT_FALSE(feedbacks->alphaGroup->interactable);
  // Locked twice, then released by a single RestorePause(): the lock is a plain flag, not a count.
  feedbacks->TriggerSeismic();
  feedbacks->RestorePause();
  EXPECT_TRUE(feedbacks->alphaGroup->interactable);
  // Absent feedback players are skipped.
  feedbacks->TriggerBloom();
  feedbacks->TriggerGrain();
  EXPECT_EQ(PowerUpFeedbacks::Instance.get(), feedbacks);
}

}  // namespace

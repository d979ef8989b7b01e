/*
 * Raises the memento multiplier and triggers the timed double shot, then reads the outcome from
 * the text, the meter, the shoot type and the number of achievement reports. Tests that need other
 * settings change values before Load. StepSeconds then moves the running double shot forward frame
 * by frame.
 */
#include <gtest/gtest.h>

#include "run/RunFixture.h"

using quorvel::AchievementIds;

namespace {

class BonusManagerTest : public runtest::RunFixture {};

// Raises from 1: the fourth makes 5 and reports, every later raise reports again.
TEST_F(BonusManagerTest, MementoAchievementFromFiveOn) {
  Load();
  // Running totals, not reports per raise: index 3 holds 1 when the multiplier reaches 5, and
  // index 4 holds 2 when it reaches 6.
  const int expected[] = {0, 0, 0, 1, 2};
  for (int raise = 0; raise < 5; ++raise) {
    run.bonus->IncreaseMemento();
    EXPECT_EQ(run.bonus->GetMemento(), raise + 2);
    EXPECT_EQ(Reports(AchievementIds::achievement_memento), expected[raise]) << "raise " << raise;
  }
  EXPECT_TRUE(run.bonusBurst->isPlaying());
  run.bonus->ResetMemento();
  EXPECT_EQ(run.bonus->GetMemento(), 1);
  run.bonus->IncreaseMemento();
  EXPECT_EQ(run.bonus->GetMemento(), 2);
}

TEST_F(BonusManagerTest, RaisesWithoutAchievementsFacade) {
  values.withTrophies = false;
  // One raise from 4 reaches 5, the value that reports, so the absent facade is met on the raise
  // as well as on the double pick-up.
  values.memento = 4;
  Load();
  run.bonus->IncreaseMemento();
  run.bonus->TriggerDouble();
  EXPECT_EQ(run.bonus->GetMemento(), 5);
  EXPECT_TRUE(run.doubleHolder->activeSelf());
  EXPECT_EQ(platform::Log::CountLevel(platform::LogLevel::Error), 0);
}

TEST_F(BonusManagerTest, EveryDoublePickUpReports) {
  Load();
  run.bonus->TriggerDouble();
  StepSeconds(1);
  run.bonus->TriggerDouble();
  EXPECT_EQ(Reports(AchievementIds::achievement_more_mess_same_aim), 2);
  // One routine after two pick-ups: the second leaves no extra countdown running beside its own.
  EXPECT_EQ(run.bonus->runningRoutineCount(), 1);
}

}  // namespace

namespace {

class DoubleShotTest : public runtest::RunFixture {};

TEST_F(DoubleShotTest, MultiplierTextShowsRaisesAndHidesAtReset) {
  Load();
  run.bonus->IncreaseMemento();
  EXPECT_TRUE(run.mementoText->enabled());
  EXPECT_EQ(run.mementoText->text, "<bounce>x2</bounce>");
  run.bonus->ResetMemento();
  EXPECT_FALSE(run.mementoText->enabled());
  run.bonus->IncreaseMemento();
  EXPECT_TRUE(run.mementoText->enabled());
  EXPECT_EQ(run.mementoText->text, "<bounce>x2</bounce>");
}

// The meter drains on scaled time; a pick-up during a double shot restarts it full.
TEST_F(DoubleShotTest, MeterDrainsAndRestartsFull) {
  values.doubleDuration = 1.0f;
  Load();
  using ShootType = quorvel::PlayerShoot::ShootType;
  run.bonus->TriggerDouble();
  EXPECT_TRUE(run.doubleHolder->activeSelf());
  EXPECT_EQ(run.shoot->shootType, ShootType::Double);
  // The drain's first step runs inside TriggerDouble and counts the current frame, so one frame
  // less is stepped here: 1 - 0.5 / 1.0 = 0.5.
  StepSeconds(0.5 - kFrame);
  EXPECT_EQ(run.doubleMeter->fillAmount, 0.5f);
  platform::Time::SetTimeScale(0);
  StepSeconds(3);
  EXPECT_EQ(run.doubleMeter->fillAmount, 0.5f) << "no drain while paused";
  platform::Time::SetTimeScale(1);
  run.bonus->TriggerDouble();  // its first step adds the paused frame's time: none
  StepSeconds(0.75);
  EXPECT_EQ(run.doubleMeter->fillAmount, 0.25f) << "restarted from full";
  EXPECT_EQ(run.shoot->shootType, ShootType::Double);
  StepSeconds(0.25);
  EXPECT_EQ(run.doubleMeter->fillAmount, 0.0f);
  EXPECT_EQ(run.shoot->shootType, ShootType::Single);
  EXPECT_TRUE(run.doubleHolder->activeSelf()) << "stays on, showing an empty meter";
  EXPECT_EQ(run.bonus->runningRoutineCount(), 0);
}

TEST_F(DoubleShotTest, ZeroDurationEndsAtOnce) {
  values.doubleDuration = 0;
  Load();
  run.bonus->TriggerDouble();
  // Read without a step in between, so the whole double shot has to start and end inside
  // TriggerDouble.
  EXPECT_EQ(run.doubleMeter->fillAmount, 0.0f);
  EXPECT_EQ(run.shoot->shootType, quorvel::PlayerShoot::ShootType::Single);
  EXPECT_EQ(run.bonus->runningRoutineCount(), 0);
}

}  // namespace

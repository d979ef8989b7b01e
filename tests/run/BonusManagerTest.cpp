#include <gtest/gtest.h>

#include "run/RunFixture.h"

using quorvel::AchievementIds;

namespace {

class BonusManagerTest : public runtest::RunFixture {};

// Raises from 1: the fourth makes 5 and reports, every later raise reports again.
TEST_F(BonusManagerTest, MementoAchievementFromFiveOn) {
  Load();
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
  EXPECT_EQ(run.bonus->runningRoutineCount(), 1);
}

}  // namespace

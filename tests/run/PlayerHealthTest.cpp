#include <gtest/gtest.h>

#include "run/RunFixture.h"

using quorvel::PlayerHealth;
using State = quorvel::PlayerHealth::PlayerState;

namespace {

class PlayerHealthTest : public runtest::RunFixture {
 public:
  // Moves the ship's root off centre and turned, so the respawn's reset shows.
  void DisplaceShip() {
    run.health->playerHolder->transform().SetPositionAndRotation({3, -2, 0}, 75);
  }
};

TEST_F(PlayerHealthTest, StartsWithSceneLivesOnTheIcons) {
  Load();
  EXPECT_EQ(run.health->maxLives, 3);
  EXPECT_EQ(ActiveIcons(), 3);
  EXPECT_TRUE(run.icons[2]->activeSelf());
  EXPECT_FALSE(run.icons[3]->activeSelf());
  EXPECT_FALSE(run.health->GetState());
}

// The death runs on scaled time: hidden for 4 s, flickering and immune for 4 s more.
TEST_F(PlayerHealthTest, DeathTimelineAtFourAndEightSeconds) {
  Load();
  DisplaceShip();
  run.health->TriggerRespawn();
  EXPECT_TRUE(run.health->GetState());
  EXPECT_EQ(run.health->state, State::Death);
  EXPECT_TRUE(run.health->untouchable);
  EXPECT_EQ(run.health->maxLives, 2);
  EXPECT_EQ(ActiveIcons(), 2);

  StepSeconds(4.0 - kFrame);
  EXPECT_EQ(run.health->playerHolder->transform().position().x, 3.0f) << "still hidden";
  Step();  // 4 s
  auto& holder = run.health->playerHolder->transform();
  EXPECT_EQ(holder.position().x, 0.0f);
  EXPECT_EQ(holder.position().y, 0.0f);
  EXPECT_EQ(holder.rotation(), 0.0f);
  EXPECT_TRUE(run.health->GetState()) << "dead flag covers the flicker too";

  StepSeconds(4.0 - kFrame);
  EXPECT_EQ(run.health->state, State::Death);
  Step();  // 8 s
  EXPECT_EQ(run.health->state, State::Live);
  EXPECT_FALSE(run.health->GetState());
  EXPECT_TRUE(run.health->untouchable) << "never cleared while the scene lives";
}

TEST_F(PlayerHealthTest, DeathStandsStillWhilePaused) {
  Load();
  DisplaceShip();
  run.health->TriggerRespawn();
  platform::Time::SetTimeScale(0);
  StepSeconds(10);
  EXPECT_EQ(run.health->playerHolder->transform().position().x, 3.0f);
  platform::Time::SetTimeScale(1);
  StepSeconds(8);
  EXPECT_FALSE(run.health->GetState());
}

TEST_F(PlayerHealthTest, SecondHitDuringDeathCostsNothing) {
  Load();
  run.health->TriggerRespawn();
  run.health->TriggerRespawn();
  StepSeconds(6);
  run.health->TriggerRespawn();  // while flickering
  EXPECT_EQ(run.health->maxLives, 2);
  StepSeconds(2);
  EXPECT_FALSE(run.health->GetState());
}

TEST_F(PlayerHealthTest, LastLifeSwitchesTheBoardOnAndStaysDead) {
  values.live = 1;
  Load();
  DisplaceShip();
  run.health->TriggerRespawn();
  EXPECT_EQ(run.health->maxLives, 0);
  EXPECT_EQ(ActiveIcons(), 0);
  EXPECT_TRUE(run.board->activeSelf());
  run.health->NewLife();  // a life granted after the end is counted and shown
  EXPECT_EQ(run.health->maxLives, 1);
  EXPECT_EQ(ActiveIcons(), 1);
  StepSeconds(12);
  EXPECT_TRUE(run.health->GetState());
  EXPECT_EQ(run.health->state, State::Death);
  EXPECT_EQ(run.health->playerHolder->transform().position().x, 3.0f) << "never comes back";
}

struct LifeCase {
  const char* name;
  int live;
  int icons;
  int deathsFirst;
  int newLives;
  int expectLives;
  int expectIcons;
};

class NewLifeTest : public PlayerHealthTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(NewLifeTest, CountsUpToTheCap) {
  const LifeCase& c = GetParam();
  values.live = c.live;
  values.icons = c.icons;
  Load();
  for (int i = 0; i < c.deathsFirst; ++i) {
    run.health->TriggerRespawn();
    StepSeconds(8);
  }
  for (int i = 0; i < c.newLives; ++i) run.health->NewLife();
  EXPECT_EQ(run.health->maxLives, c.expectLives);
  EXPECT_EQ(ActiveIcons(), c.expectIcons);
}

INSTANTIATE_TEST_SUITE_P(Table, NewLifeTest,
                         ::testing::Values(LifeCase{"OneMore", 3, 5, 0, 1, 4, 4},
                                           LifeCase{"CappedAtFive", 3, 5, 0, 4, 5, 5},
                                           LifeCase{"StartAtFiveGainsNone", 5, 5, 0, 1, 5, 5},
                                           LifeCase{"AfterDeath", 3, 5, 1, 1, 3, 3},
                                           LifeCase{"MoreLivesThanIcons", 3, 2, 0, 2, 5, 2},
                                           LifeCase{"AboveCapFromScene", 7, 5, 0, 1, 7, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

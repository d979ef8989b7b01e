/*
 * Feeds gains to the score manager of the small "MainGame" and checks what follows from them: the
 * multiplied total, extra lives at moving thresholds, the boss being let in, stars passed on to
 * the profile and the fading gain text. Multiplier, thresholds and fade time are scene values and
 * must be set before Load(), while the running score can be written directly afterwards.
 */
#include <gtest/gtest.h>

#include <climits>

#include "run/RunFixture.h"
#include "support/CaseName.h"

namespace {

struct GainCase {
  const char* name;
  int startScore;
  int memento;
  int firstThreshold;
  int increment;
  std::vector<int> gains;
  int expectScore;
  int expectThreshold;
  int expectLives;  // from 3 at the start
};

void PrintTo(const GainCase& c, std::ostream* os) {
  *os << c.name << " (score " << c.startScore << ", x" << c.memento << ", first life at "
      << c.firstThreshold << " then every " << c.increment << ", gains";
  for (int g : c.gains) *os << " " << g;
  *os << ": expect score " << c.expectScore << ", next life at " << c.expectThreshold << ", "
      << c.expectLives << " lives)";
}

class ScoreGainTest : public runtest::RunFixture, public ::testing::WithParamInterface<GainCase> {};

TEST_P(ScoreGainTest, AddsGainsAndGrantsLives) {
  const GainCase& c = GetParam();
  values.memento = c.memento;
  values.firstThreshold = c.firstThreshold;
  values.thresholdIncrement = c.increment;
  Load();
  // Written straight into the field, so the starting score itself passes no threshold check and
  // gets no multiplier.
  run.score->score = c.startScore;
  // One call per gain, because a single call moves the threshold by at most one step and grants at
  // most one life.
  for (int g : c.gains) run.score->UpdateScore(g);
  EXPECT_EQ(run.score->GetScore(), c.expectScore);
  EXPECT_EQ(run.score->currentThreshold, c.expectThreshold);
  EXPECT_EQ(run.health->maxLives, c.expectLives);
}

// In "TwoThresholdsOneLifeThenTheNext" 25000 passes both 10000 and 20000 but gives one life and
// moves the threshold to 20000; the following 10 finds 25010 above it and gives the second life,
// leaving 30000. Landing exactly on a threshold counts as reaching it. In "CapOfFive" the
// threshold moves on to 600 although the lives stop at 5. The INT_MAX rows require score,
// multiplied gain and next threshold to stop at INT_MAX, where plain int arithmetic would
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Table, ScoreGainTest,
    ::testing::Values(
        GainCase{"MultiplierThreeStar", 0, 3, 10000, 10000, {50}, 150, 10000, 3},
        GainCase{"ZeroFirstThresholdGrantsAtOnce", 0, 1, 0, 10000, {10}, 10, 10000, 4},
        GainCase{"ExactlyOnThreshold", 9990, 1, 10000, 10000, {10}, 10000, 20000, 4},
        GainCase{
            "TwoThresholdsOneLifeThenTheNext", 0, 1, 10000, 10000, {25000, 10}, 25010, 30000, 5},
        GainCase{"CapOfFive", 0, 1, 100, 100, {100, 100, 100, 100, 100}, 500, 600, 5},
        GainCase{"SaturatesScore", INT_MAX - 10, 1, INT_MAX, 10000, {100}, INT_MAX, INT_MAX, 4},
        GainCase{"SaturatesGain", 0, 3, INT_MAX, 10000, {INT_MAX / 2}, INT_MAX, INT_MAX, 4},
        GainCase{"ZeroMultiplierZeroesGains", 500, 0, 10000, 10000, {50}, 500, 10000, 3}),
    testsupport::CaseName{});

class ScoreManagerTest : public runtest::RunFixture {};

TEST_F(ScoreManagerTest, BossGateOpensAboveOneHundredThousandOnce) {
  // Puts the first extra life out of reach, so only the boss rule is at work.
  values.firstThreshold = INT_MAX;
  Load();
  // Exactly 100000 is not enough; the one extra point makes it 100001 and opens the gate.
  run.score->UpdateScore(100000);
  EXPECT_FALSE(run.score->bossOneUnlocked);
  EXPECT_FALSE(run.boss->activeSelf());
  run.score->UpdateScore(1);
  EXPECT_TRUE(run.score->bossOneUnlocked);
  EXPECT_TRUE(run.boss->activeSelf());
  run.boss->SetActive(false);  // the boss died
  run.score->UpdateScore(50000);
  EXPECT_FALSE(run.boss->activeSelf()) << "let in once per scene";
}

TEST_F(ScoreManagerTest, StarsOfTheRunAlsoGoToTheProfile) {
  Load();
  // Compared against the profile's count at the start, so the test does not depend on that count
  // being zero.
  const int held = run.profile->Stars();
  run.score->StarsPerRound();
  run.score->StarsPerRound();
  EXPECT_EQ(run.score->GetStars(), 2);
  EXPECT_EQ(run.profile->Stars(), held + 2);
}

}  // namespace

namespace {

class GainTextTest : public runtest::RunFixture {};

TEST_F(GainTextTest, ShowsScoreAndGainThenFadesOnScaledTime) {
  values.memento = 3;
  values.gainFade = 0.5f;
  Load();
  run.score->UpdateScore(50);
  EXPECT_EQ(run.scoreText->text, "150");
  EXPECT_EQ(run.gainText->text, "<wiggle><incr>+150</incr></wiggle>");
  // The 0.5 s fade takes 32 frames of 1/64 s. Only 15 are stepped here, yet the alpha is 1 - 16/32
  // = 0.5, because the first fade step already runs inside UpdateScore().
  StepSeconds(0.25 - kFrame);
  EXPECT_EQ(run.gainText->color.a, 0.5f);

  run.score->UpdateScore(10);  // restarts at full alpha with the new text
  EXPECT_EQ(run.gainText->text, "<wiggle><incr>+30</incr></wiggle>");
  EXPECT_EQ(run.scoreText->text, "180");
  // 1 - 1/32 = 0.96875, the alpha after that first step.
  EXPECT_GT(run.gainText->color.a, 0.96f);
  // The earlier fade has to be stopped before the new one starts, or two routines would write the
  // same alpha.
  EXPECT_EQ(run.score->runningRoutineCount(), 1);

  platform::Time::SetTimeScale(0);
  StepSeconds(2);
  EXPECT_GT(run.gainText->color.a, 0.96f) << "stays visible while paused";
  platform::Time::SetTimeScale(1);
  StepSeconds(0.5);
  EXPECT_EQ(run.gainText->color.a, 0.0f);
  EXPECT_EQ(run.score->runningRoutineCount(), 0);
}

}  // namespace

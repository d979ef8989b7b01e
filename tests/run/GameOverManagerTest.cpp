/*
 * Switches the game over board on and checks what its first frame works out: score plus stars, the
 * high score, the saved profile, the three texts and the visible screens. A second fixture follows
 * the board's own fade, which starts in that same frame and runs on scaled time.
 */
#include <gtest/gtest.h>

#include <climits>

#include "run/RunFixture.h"
#include "support/CaseName.h"

namespace {

struct BoardCase {
  const char* name;
  int score;
  int stars;
  int storedHighScore;
  int expectFinal;
  int expectHighScore;
};

void PrintTo(const BoardCase& c, std::ostream* os) {
  *os << c.name << " (score " << c.score << ", " << c.stars << " stars, best " << c.storedHighScore
      << ": expect total " << c.expectFinal << ", best " << c.expectHighScore << ")";
}

class GameOverBoardTest : public runtest::RunFixture,
                          public ::testing::WithParamInterface<BoardCase> {};

TEST_P(GameOverBoardTest, FinalScoreIsScorePlusStarsAndBeatsOnlyWhenGreater) {
  const BoardCase& c = GetParam();
  Load();
  run.profile->highScore = c.storedHighScore;
  run.profile->stars = 5;  // the currency: shows that the board's save writes the profile
  run.score->score = c.score;
  // These are the stars of the run, which count towards the total. The profile's 5 stars are
  // separate and must come through the save unchanged.
  run.score->stars = c.stars;
  run.board->SetActive(true);
  EXPECT_EQ(run.gameOver->finalScore, 0) << "nothing before its first frame";
  Step();
  EXPECT_EQ(run.gameOver->finalScore, c.expectFinal);
  EXPECT_EQ(run.profile->HighScore(), c.expectHighScore);
  auto saved = FileRecord();
  ASSERT_TRUE(saved) << "saved in every case";
  EXPECT_EQ(saved->highScore, c.expectHighScore);
  EXPECT_EQ(saved->stars, 5);
  EXPECT_FALSE(run.hud->activeSelf());
  EXPECT_FALSE(run.menu->activeSelf());
  EXPECT_TRUE(run.gameOverCanvas->activeSelf());
  EXPECT_EQ(run.boardScore->text, std::to_string(c.score));
  EXPECT_EQ(run.boardStars->text, std::to_string(c.stars));
  EXPECT_EQ(run.boardTotal->text, std::to_string(c.expectFinal));
}

// In the tie, 997 + 3 = 1000 equals the stored best and leaves it at 1000. In the last row INT_MAX
// - 1 + 5 does not fit an int, so the total stops at INT_MAX, which still beats 1000.
INSTANTIATE_TEST_SUITE_P(Table, GameOverBoardTest,
                         ::testing::Values(BoardCase{"Beats", 1200, 3, 1000, 1203, 1203},
                                           BoardCase{"EqualKeepsStored", 997, 3, 1000, 1000, 1000},
                                           BoardCase{"Lower", 10, 0, 1000, 10, 1000},
                                           BoardCase{"EmptyRun", 0, 0, 0, 0, 0},
                                           BoardCase{"Saturates", INT_MAX - 1, 5, 1000, INT_MAX,
                                                     INT_MAX}),
                         testsupport::CaseName{});

class BoardFadeTest : public runtest::RunFixture {};

TEST_F(BoardFadeTest, FadesInOnScaledTime) {
  values.boardFade = 0.5f;
  Load();
  run.board->SetActive(true);
  Step();  // its first frame: the fade's first step
  // The first step already counted one frame, so this completes 0.25 of 0.5 seconds: alpha 0.5.
  StepSeconds(0.25 - kFrame);
  EXPECT_EQ(run.boardGroup->alpha, 0.5f);
  platform::Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_EQ(run.boardGroup->alpha, 0.5f) << "stands still while paused";
  platform::Time::SetTimeScale(1);
  StepSeconds(0.25);
  EXPECT_EQ(run.boardGroup->alpha, 1.0f);
}

TEST_F(BoardFadeTest, NoFadeTimeShowsAtOnce) {
  values.boardFade = 0;
  Load();
  run.board->SetActive(true);
  Step();
  // Unlike the screen fades of the game manager, which leave alpha alone without a fade time, the
  // board writes full alpha.
  EXPECT_EQ(run.boardGroup->alpha, 1.0f);
}

}  // namespace

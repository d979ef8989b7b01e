#include <gtest/gtest.h>

#include "run/RunFixture.h"

using platform::Time;
using GameState = quorvel::GameManager::GameState;

namespace {

class GameManagerTest : public runtest::RunFixture {
 public:
  // The stars in the save file, or -1 when there is none.
  int SavedStars() const {
    auto record = FileRecord();
    return record ? record->stars : -1;
  }
};

TEST_F(GameManagerTest, PauseToggleDoesNothingUntilArmed) {
  Load();
  run.profile->stars = 7;
  run.game->GameStatus();
  EXPECT_EQ(run.game->GetGameState(), GameState::Playing);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(run.resume->activeSelf());
  EXPECT_FALSE(run.backdrop->activeSelf());
  EXPECT_EQ(SavedStars(), -1) << "nothing saved";
}

TEST_F(GameManagerTest, EveryToggleSaves) {
  Load();
  run.game->SmallPause();
  for (int toggle = 1; toggle <= 3; ++toggle) {
    run.profile->stars = toggle * 10;
    run.game->GameStatus();
    EXPECT_EQ(SavedStars(), toggle * 10) << "toggle " << toggle;
  }
  run.game->TriggerExit();
  run.profile->stars = 99;
  run.game->GameStatus();
  EXPECT_EQ(SavedStars(), 99) << "also in GameOver state";
}

TEST_F(GameManagerTest, ArmedToggleAlternatesPauseAndPlay) {
  Load();
  run.game->StartQuorvel();  // starting a run changes neither the state nor the arming
  run.game->GameStatus();
  EXPECT_EQ(run.game->GetGameState(), GameState::Playing);
  run.game->SmallPause();
  run.game->GameStatus();
  EXPECT_EQ(run.game->GetGameState(), GameState::Paused);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(run.resume->activeSelf());
  EXPECT_TRUE(run.backdrop->activeSelf());
  run.game->GameStatus();
  EXPECT_EQ(run.game->GetGameState(), GameState::Playing);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, GameOverStateIgnoresTheToggleButShowsItsObjects) {
  Load();
  run.game->SmallPause();
  run.game->TriggerExit();
  EXPECT_FALSE(run.board->activeSelf()) << "TriggerExit touches no screen";
  run.game->GameStatus();
  EXPECT_EQ(run.game->GetGameState(), GameState::GameOver);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(run.resume->activeSelf());
  run.game->GameOver();
  EXPECT_TRUE(run.board->activeSelf());
}

TEST_F(GameManagerTest, CreationSetsTimeScaleToOne) {
  Time::SetTimeScale(0);
  Load();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace

/*
 * Plays one run from the start button through three deaths to the score board, then restarts and
 * looks at the menu again. The score set early on is carried through the later checks: the board,
 * the save file and the reloaded profile must all show the same total. Each stage starts from the
 * state the last one left, so their order matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "progress/SaveManager.h"
#include "run/GameManager.h"
#include "run/PlayerHealth.h"
#include "run/ScoreManager.h"
#include "scenes/SceneHarness.h"
#include "services/Tags.h"

using namespace platform;
using namespace quorvel;

namespace {

class MainGameRunTest : public scenetest::SceneHarness {
 public:
  MainGameRunTest() : SceneHarness("run") { Load(); }

  // maxLives is the count that drops with each death, so it serves as the lives left; front()
  // needs at least one PlayerHealth in the scene.
  int Lives() { return scene().FindObjectsOfType<PlayerHealth>(true).front()->maxLives; }
};

TEST_F(MainGameRunTest, AWholeRunFromTheMenuToTheHighScoreAndBack) {
  Tap("Start Button");
  StepSeconds(1);
  ASSERT_NE(ScoreManager::Instance.get(), nullptr);
  ScoreManager::Instance->UpdateScore(700);
  ScoreManager::Instance->StarsPerRound();  // a star picked up in the run
  EXPECT_EQ(ScoreManager::Instance->GetScore(), 700);
  EXPECT_EQ(Lives(), 3);

  for (int death = 1; death <= 3; ++death) {
    RamShip();
    EXPECT_EQ(Lives(), 3 - death) << "death " << death;
    // 8.5 s outlasts those 8 s, so the colliders are back before the next ram.
    StepSeconds(8.5);  // hidden 4 s, then 4 s of flicker without colliders
  }
  EXPECT_EQ(GameManager::Instance->GetGameState(), GameManager::GameState::GameOver);
  GameObject* total = Find("Total");
  ASSERT_NE(total, nullptr) << "the board is on screen";
  // 700 points plus 1 star give 701; the search allows other text around the number.
  EXPECT_NE(total->GetComponent<Text>()->text.find("701"), std::string::npos)
      << total->GetComponent<Text>()->text;

  auto save = nlohmann::json::parse(SaveFileText());
  EXPECT_EQ(save["highScore"], 701);
  EXPECT_EQ(save["password"], "");

  Tap("Restart Button");
  StepSeconds(1.5);  // the curtain darkens, the scene reloads
  EXPECT_EQ(Time::timeScale(), 1.0f);
  auto profiles = scene().FindObjectsOfType<SaveManager>();
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_EQ(profiles.front()->HighScore(), 701) << "the profile is loaded again";
  EXPECT_NE(Find("Start Button"), nullptr) << "back at the menu";
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

}  // namespace

/*
 * Checks what the pause screen, the game-over board and the menu buttons show, by reading text,
 * alpha, colour and sorting order from the live scene objects. The fixture loads the scene for
 * each test, and its lookups throw when a name or component is missing, so a renamed object fails
 * the test with a message instead of a null access. The tests reach a screen by tapping through
 * the menu or by activating its object directly, then step time before they read it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/Shape.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SaveManager.h"
#include "scenes/RunScreens.h"
#include "scenes/SceneHarness.h"

using namespace platform;
using namespace quorvel;

namespace {

// What the pause screen and the game-over board tell the player.
class MainGameScreensTest : public scenetest::SceneHarness {
 public:
  // The running test's name goes into the harness name, so no two tests of this fixture share one.
  MainGameScreensTest()
      : SceneHarness(std::string("screens-") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    Load();
  }
  // Inactive objects are found too, which the checks on hidden headings and buttons rely on;
  // destroyed ones are skipped, as they may still be listed under the same name.
  GameObject& Object(const std::string& name) {
    for (const auto& o : scene().objects())
      if (o->name == name && !o->destroyed()) return *o;
    throw std::runtime_error("no object " + name);
  }
  template <class T>
  T& Get(const std::string& name) {
    T* c = Object(name).GetComponent<T>();
    if (!c) throw std::runtime_error(name + " lacks the component");
    return *c;
  }
  // The text of the board's element `name` under its panel.
  std::string BoardText(const std::string& name) {
    // Only direct children of the panel are searched, so an object of the same name elsewhere in
    // the scene is never read by mistake.
    for (Transform* t : Object("Board Panel").transform().children())
      if (t->gameObject().name == name) return t->gameObject().GetComponent<Text>()->text;
    throw std::runtime_error("no board text " + name);
  }
};

TEST_F(MainGameScreensTest, ThePauseScreenSaysSoAndItsLockedButtonsLookLocked) {
  EXPECT_FALSE(Object("Paused Heading").activeInHierarchy()) << "the main menu is no pause";
  // The reference is held across pause and resume, which works because the scene isn't reloaded in
  // between.
  auto& saveLoad = Get<CanvasGroup>("Save Load");
  Tap("Start Button");
  StepSeconds(1);
  Tap("Pause Button");
  StepSeconds(1);
  ASSERT_TRUE(Object("Paused Heading").activeInHierarchy());
  EXPECT_FALSE(Object("Start Button").activeInHierarchy()) << "nothing shows behind RESUME";
  EXPECT_EQ(Get<Text>("Paused Heading").text, kPausedHeading);
  EXPECT_FALSE(saveLoad.interactable);
  EXPECT_LE(saveLoad.alpha, 0.5f) << "the locked group is dimmed";
  EXPECT_FALSE(Get<Button>("Delete Save Button").IsInteractable());
  // The field's wave banner lies under the pause screen.
  EXPECT_LT(Get<Canvas>("Wave Canvas").sortingOrder, Get<Canvas>("Main Menu").sortingOrder);

  Tap("Resume Button");
  StepSeconds(1);
  EXPECT_TRUE(saveLoad.interactable);
  EXPECT_EQ(saveLoad.alpha, 1.0f);
}

TEST_F(MainGameScreensTest, TheBoardLabelsItsNumbersAndShowsTheBestScore) {
  Tap("Start Button");
  StepSeconds(1);
  // Set before the board comes up; 4321 differs from the run's score of 0, so the best score can't
  // be confused with the total.
  Get<SaveManager>("Save Manager").highScore = 4321;
  Object("Game Over Manager").SetActive(true);  // as the last death does
  StepSeconds(2);
  const std::pair<const char*, const char*> labels[] = {{"Score Label", kBoardScoreLabel},
                                                        {"Stars Label", kBoardStarsLabel},
                                                        {"Total Label", kBoardTotalLabel},
                                                        {"Best Label", kBoardBestLabel}};
  for (const auto& [name, label] : labels) EXPECT_EQ(BoardText(name), label);
  EXPECT_EQ(BoardText("Score"), "0");
  EXPECT_EQ(BoardText("Total"), "0");
  EXPECT_EQ(BoardText("Best"), "4321");
}

// Buttons over the field let it show through (a rock behind one is never cut off), and the
// board's own buttons stand out from its panel.
TEST_F(MainGameScreensTest, ButtonsAreSeeThroughAndTheBoardsStandOut) {
  for (const char* name :
       {"Start Button", "Resume Button", "Achievements Button", "Controls Button",
        "Delete Save Button", "Restart Button", "Menu Button"}) {
    EXPECT_LE(Get<Image>(name).color.a, 0.6f) << name;
  }
  EXPECT_NE(Get<Image>("Pause Button").sprite.shape(), nullptr) << "a ring, not a box";
  const Color panel = Get<Image>("Board Panel").color;
  for (const char* name : {"Restart Button", "Menu Button"}) {
    const Color c = Get<Image>(name).color;
    // Sums the differences of red, green and blue and leaves alpha out. A button 0.3 away from the
    // panel in each channel scores 0.9 and passes; 0.2 in each gives 0.6 and fails.
    const float contrast =
        std::fabs(c.r - panel.r) + std::fabs(c.g - panel.g) + std::fabs(c.b - panel.b);
    EXPECT_GT(contrast, 0.8f) << name;
  }
}

}  // namespace

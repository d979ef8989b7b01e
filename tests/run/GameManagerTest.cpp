/*
 * Takes the game through its states: starting a run, arming the pause toggle with SmallPause,
 * pausing and resuming with GameStatus, ending the run, and leaving through a curtain that reloads
 * the scene. A toggle that takes effect also saves the profile, so some tests read the star count
 * back from the save file. Screen changes set interaction and active objects and fade alpha over
 * real time, which lets them finish while the time scale is 0. The time scale is shared state, and
 * creating the game sets it back to 1.
 */
#include <gtest/gtest.h>

#include "run/RunFixture.h"
#include "support/CaseName.h"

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
    // A new count for each toggle, 10, 20 and 30, so a file left by the toggle before cannot pass.
    // The calls pause, resume and pause again, which covers saving in both directions.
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
  // SmallPause arms the toggle without pausing by itself: the GameStatus call after it is the one
  // that pauses. The arming lasts, so the second GameStatus resumes without another SmallPause.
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
  // In this state the armed toggle still switches the resume object on, but leaves the state and
  // the time scale alone. Showing the board takes the separate GameOver call.
  run.game->GameStatus();
  EXPECT_EQ(run.game->GetGameState(), GameState::GameOver);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(run.resume->activeSelf());
  run.game->GameOver();
  EXPECT_TRUE(run.board->activeSelf());
}

TEST_F(GameManagerTest, CreationSetsTimeScaleToOne) {
  // The scale does not belong to a scene, so a run left while paused hands its 0 to the next one,
  // which would stand still if creation did not set it.
  Time::SetTimeScale(0);
  Load();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace

namespace {

using runtest::RunFixture;

class ScreenTest : public GameManagerTest {
 public:
  struct Screen {
    float alpha;
    bool interactable;
    bool active;
  };
  static Screen Of(const platform::CanvasGroup* g) {
    return {g->alpha, g->interactable, g->gameObject().activeSelf()};
  }
  // Shown means that alpha, interaction and the active flag all agree. Tests in which they part,
  // such as the one without a fade time, read the Screen fields one by one.
  static void ExpectShown(const platform::CanvasGroup* g, bool shown, const char* what) {
    Screen s = Of(g);
    EXPECT_EQ(s.alpha, shown ? 1.0f : 0.0f) << what;
    EXPECT_EQ(s.interactable, shown) << what;
    EXPECT_EQ(s.active, shown) << what;
  }
};

TEST_F(ScreenTest, StartingARunHandsTheMenuToTheDisplay) {
  Load();
  run.game->StartQuorvel();
  EXPECT_FALSE(run.arcadeGroup->interactable);
  EXPECT_TRUE(run.hud->activeSelf()) << "switched on as its fade begins";
  // The calls above are checked before any step: interaction goes at once and the display's object
  // is already on. Alpha and the menu's own object settle by the end of the fade.
  StepSeconds(values.screenFade);
  ExpectShown(run.menuGroup, false, "menu");
  ExpectShown(run.hudGroup, true, "display");
  EXPECT_EQ(run.game->GetGameState(), GameState::Playing);
  EXPECT_FALSE(run.game->smallPause);
}

// The pause screen fades on real time, so it fades in although time stands still.
TEST_F(ScreenTest, PauseAndResumeFadeOnRealTime) {
  Load();
  run.game->StartQuorvel();
  StepSeconds(values.screenFade);
  // Starting the run left the toggle disarmed, so without this call GameStatus would not pause.
  run.game->SmallPause();
  run.game->GameStatus();
  StepSeconds(values.screenFade / 2 - kFrame);  // the fade's first step ran at once
  // Both groups meet at 0.5 halfway, one rising from 0 and the other falling from 1.
  EXPECT_EQ(run.menuGroup->alpha, 0.5f);
  EXPECT_EQ(run.hudGroup->alpha, 0.5f);
  StepSeconds(values.screenFade / 2);
  ExpectShown(run.menuGroup, true, "pause screen");
  ExpectShown(run.hudGroup, false, "display");
  EXPECT_FALSE(run.saveLoadGroup->interactable);
  EXPECT_EQ(Time::timeScale(), 0.0f);

  run.game->GameStatus();
  StepSeconds(values.screenFade);
  ExpectShown(run.menuGroup, false, "menu");
  ExpectShown(run.hudGroup, true, "display");
  // Saving and loading are locked while paused and come back with the resume.
  EXPECT_TRUE(run.saveLoadGroup->interactable);
}

// Resuming within the fade time: both fades write until each ends; the later one wins.
TEST_F(ScreenTest, PausingTwiceQuicklyEndsWithTheDisplayShown) {
  Load();
  run.game->StartQuorvel();
  StepSeconds(values.screenFade);
  run.game->SmallPause();
  run.game->GameStatus();
  Step(4);
  // The resume fade starts four frames after the pause fade and has the same length, so it also
  // writes last.
  run.game->GameStatus();
  StepSeconds(values.screenFade);
  ExpectShown(run.menuGroup, false, "menu");
  ExpectShown(run.hudGroup, true, "display");
}

TEST_F(ScreenTest, ZeroFadeTimeOnlySwitchesObjectsAndInteraction) {
  values.screenFade = 0;
  Load();
  run.game->StartQuorvel();
  // Read without a step, so the switches must happen inside StartQuorvel. No fade step runs, which
  // leaves alpha as it was: 1 on the hidden menu and 0 on the shown display.
  Screen menu = Of(run.menuGroup), hud = Of(run.hudGroup);
  EXPECT_EQ(menu.alpha, 1.0f) << "no alpha written";
  EXPECT_FALSE(menu.interactable);
  EXPECT_FALSE(menu.active);
  EXPECT_EQ(hud.alpha, 0.0f) << "no alpha written";
  EXPECT_TRUE(hud.interactable);
  EXPECT_TRUE(hud.active);
}

TEST_F(ScreenTest, GameOverShowsOnlyTheGameOverScreen) {
  Load();
  run.game->StartQuorvel();
  StepSeconds(values.screenFade);
  run.game->GameOver();
  EXPECT_EQ(run.game->GetGameState(), GameState::GameOver);
  EXPECT_TRUE(run.board->activeSelf());
  StepSeconds(values.screenFade);
  ExpectShown(run.menuGroup, false, "menu");
  ExpectShown(run.hudGroup, false, "display");
  ExpectShown(run.gameOverGroup, true, "game over");
}

TEST_F(GameManagerTest, PauseActionOfTheGamepadTogglesOnceArmed) {
  using platform::GamepadButton;
  using platform::GenericGamepad;
  Load();
  GenericGamepad::ConnectController(1, "Pad");
  // The button is held for one frame and let go for another. Without the release the next press
  // would be no change from up to down.
  auto press = [this] {
    GenericGamepad::SetControllerButton(1, GamepadButton::Start, true);
    Step();
    GenericGamepad::SetControllerButton(1, GamepadButton::Start, false);
    Step();
  };
  // Not armed yet, so this press has to leave the game playing.
  press();
  EXPECT_EQ(run.game->GetGameState(), GameState::Playing);
  run.game->SmallPause();
  press();
  EXPECT_EQ(run.game->GetGameState(), GameState::Paused);
  press();
  EXPECT_EQ(run.game->GetGameState(), GameState::Playing);
}

TEST_F(GameManagerTest, WaveIndicatorShowsTheNumber) {
  Load();
  run.game->WaveIndicator(12);
  EXPECT_EQ(run.waveText->text, "12");
}

struct CurtainCase {
  const char* name;
  bool restart;  // RestartGame, else MainMenu
  // Pointers to members rather than to objects, because the parameter table exists before any run
  // does. The test applies them to its own run after Load.
  platform::Image* runtest::MiniRun::*curtain;
  platform::CanvasGroup* runtest::MiniRun::*locked;
};

void PrintTo(const CurtainCase& c, std::ostream* os) {
  *os << c.name << (c.restart ? " (restart)" : " (back to the menu)");
}

class CurtainTest : public GameManagerTest, public ::testing::WithParamInterface<CurtainCase> {};

// Left from the pause screen: the curtain darkens on real time, then "MainGame" is rebuilt
// running, with the menu shown and the pause toggle disarmed.
TEST_P(CurtainTest, DarkensOnRealTimeThenReloadsRunning) {
  const CurtainCase& c = GetParam();
  Load();
  Sound(quorvel::SoundNames::kGameplay).Play();
  run.game->StartQuorvel();
  StepSeconds(values.screenFade);
  run.game->SmallPause();
  run.game->GameStatus();
  ASSERT_EQ(Time::timeScale(), 0.0f);
  // Used only up to the reload. The checks after it go through run again, which then holds the
  // objects of the second build.
  platform::Image* curtain = run.*c.curtain;
  const platform::Color before = curtain->color;

  if (c.restart)
    run.game->RestartGame();
  else
    run.game->MainMenu();
  EXPECT_FALSE((run.*c.locked)->interactable);
  EXPECT_FALSE(Sound(quorvel::SoundNames::kGameplay).isPlaying());
  // Half the fade, less the frame that its first step has already covered, gives alpha 0.5. The
  // time scale is still 0 here, so a fade on scaled time would not have moved.
  StepSeconds(values.curtainFade / 2 - kFrame);
  EXPECT_EQ(curtain->color.a, 0.5f);
  EXPECT_EQ(curtain->color.r, before.r);
  EXPECT_EQ(curtain->color.b, before.b);
  // Load was the first build, so 1 means that the scene has not been reloaded yet.
  EXPECT_EQ(run.builds, 1);
  StepSeconds(values.curtainFade / 2);
  EXPECT_EQ(run.builds, 2) << "reloaded in the frame the curtain is black";

  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(run.game->GetGameState(), GameState::Playing);
  EXPECT_FALSE(run.game->smallPause);
  EXPECT_TRUE(run.menu->activeSelf());
  EXPECT_FALSE(run.hud->activeSelf());
  EXPECT_EQ(platform::SceneManager::GetActiveSceneName(), "MainGame");
}

INSTANTIATE_TEST_SUITE_P(
    Both, CurtainTest,
    ::testing::Values(CurtainCase{"Restart", true, &runtest::MiniRun::restartCurtain,
                                  &runtest::MiniRun::menuGroup},
                      CurtainCase{"MainMenu", false, &runtest::MiniRun::menuCurtain,
                                  &runtest::MiniRun::gameOverGroup}),
    testsupport::CaseName{});

}  // namespace

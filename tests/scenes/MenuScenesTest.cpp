/*
 * Follows the player through the boot and title scenes into the menu, then through its settings
 * page: the nebula choice, the reset, the help overlay and the star layer. Most checks compare a
 * control with both its visible effect and the stored preference. Two tests rebuild the scene to
 * show what outlives it, so objects found before the rebuild must be looked up again after it. The
 * fixture loads no scene itself, because the first test has to enter through the start scene.
 */
#include <gtest/gtest.h>

#include "SceneHarness.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/CredentialStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PreferenceKeys.h"
#include "progress/SaveManager.h"
#include "scenes/IntroScenes.h"

using platform::Preferences;
using platform::SceneManager;

namespace {

class MenuScenesTest : public scenetest::SceneHarness {
 public:
  MenuScenesTest() : SceneHarness("menus") {}

  // Steps until the active scene is `name`; the seconds of game time it took.
  double StepUntilScene(const std::string& name, double limit = 20) {
    // The limit keeps a scene that never arrives from hanging the test: the loop ends at about 20
    // s, and that result fails the caller's range check.
    double t = 0;
    while (SceneManager::GetActiveSceneName() != name && t < limit) {
      Step(1);
      t += kFrame;
    }
    return t;
  }
  // Searches anew at each call, so it stays valid after the scene has been rebuilt.
  [[nodiscard]] platform::SpriteRenderer& Nebula() {
    return *Find("Background")->GetComponent<platform::SpriteRenderer>();
  }
};

TEST_F(MenuScenesTest, TheGameOpensAtTheBootLogoAndReachesAnInteractiveMenu) {
  EXPECT_STREQ(quorvel::kStartScene, quorvel::kBootScene);
  engine.LoadSceneNow(quorvel::kStartScene);
  ASSERT_NE(Find("Logo Intro"), nullptr);
  // 0.4 s per feedback player (2), 0.15 s per word (3), the 1.2 s hold and the curtain's fade.
  const double boot = StepUntilScene(quorvel::kTitleScene);
  // 2 x 0.4 and 3 x 0.15 give the first two terms; the sum is 3.05 s, so 2.90 to 3.20 s passes.
  EXPECT_NEAR(boot, 0.8 + 0.45 + 1.2 + 0.6, 0.15);
  ASSERT_NE(Find("Quorvel Intro"), nullptr);
  const double title = StepUntilScene(quorvel::kMainGameScene);
  // The sum is 3.3 s, so 3.15 to 3.45 s passes.
  EXPECT_NEAR(title, 0.8 + 1.3 + 0.8 + 0.4, 0.15);

  // The curtain opens from black on scaled time, the view widens from 6 to 8.5.
  auto* curtain = Find("Opening Curtain")->GetComponent<platform::Image>();
  auto* camera = platform::Camera::main();
  // Two frames in, both animations must still be near their start; the 2.1 s below then take them
  // to their exact end values.
  Step(2);
  EXPECT_GT(curtain->color.a, 0.8f);
  EXPECT_LT(camera->orthographicSize, 6.2f);
  StepSeconds(2.1);
  EXPECT_EQ(curtain->color.a, 0.0f);
  EXPECT_EQ(camera->orthographicSize, 8.5f);
  EXPECT_EQ(Find("Star Total")->GetComponent<platform::Text>()->text, "0");
  EXPECT_EQ(Preferences::GetFloat(quorvel::PreferenceKeys::kCamera), 6.0f)
      << "its reader stored it";

  // Interactive: PLAY starts the run and the heads-up display comes in.
  Tap("Start Button");
  StepSeconds(1);
  EXPECT_TRUE(Find("HUD")->activeSelf());
  EXPECT_TRUE(Find("Player")->activeSelf());
}

TEST_F(MenuScenesTest, ANebulaPickedInTheMenuSurvivesARestart) {
  Load();
  StepSeconds(1);
  OpenPage("SETTINGS");
  Tap("Nebula Dropdown");
  Tap("Item 1: RED");
  EXPECT_EQ(Preferences::GetInt(quorvel::PreferenceKeys::kNebula), 1);
  EXPECT_EQ(Nebula().sprite.name(), "redNebula");
  EXPECT_EQ(Find("Dropdown List"), nullptr) << "the pick closes the list";
  // A new start of the game: the scene is built again from the settings file.
  engine.Shutdown();
  Preferences::Close();
  Preferences::Open(dir);
  Load();
  EXPECT_EQ(Nebula().sprite.name(), "blueNebula") << "the scene's look for the first 0.2 s";
  StepSeconds(0.25);
  EXPECT_EQ(Nebula().sprite.name(), "redNebula");
  EXPECT_EQ(Find("Nebula Dropdown")->GetComponent<platform::Dropdown>()->value(), 1);
}

TEST_F(MenuScenesTest, ResetSettingsBringsBackEveryDefaultAndKeepsSaveAndPassword) {
  Load();
  StepSeconds(1);
  auto* profile = scene().FindObjectsOfType<quorvel::SaveManager>().front();
  profile->stars = 321;
  // Saved before the reset, so the file holds the 321 stars that must still be there afterwards.
  profile->ManualSave();
  ASSERT_TRUE(platform::CredentialStore::Set("password", "kept-secret"));
  Preferences::SetFloat(quorvel::PreferenceKeys::kVfx, 0.1f);
  Preferences::SetInt(quorvel::PreferenceKeys::kRadiance, 4);
  Preferences::SetFloat(quorvel::PreferenceKeys::kCamera, 7.3f);
  // This key isn't one of the listed preferences; its absence later shows that the reset clears
  // more than the keys it knows.
  Preferences::SetInt("Unknown Key", 5);
  OpenPage("SETTINGS");
  Tap("Reset Settings Button");
  platform::GameObject* confirm = Find("Reset Confirm");
  ASSERT_NE(confirm, nullptr) << "a confirm step first";
  Tap("Cancel Reset");
  EXPECT_FALSE(confirm->activeSelf());
  // Cancelling must leave the values alone, so the changed 0.1 is still there before the reset is
  // confirmed.
  EXPECT_EQ(Preferences::GetFloat(quorvel::PreferenceKeys::kVfx), 0.1f);
  Tap("Reset Settings Button");
  Tap("Confirm Reset");
  Step(2);  // the reload happens at the end of the frame
  for (const auto& key : quorvel::PreferenceKeys::All()) {
    SCOPED_TRACE(std::string(key.name));
    if (key.name == quorvel::PreferenceKeys::kCamera) {
      EXPECT_EQ(Preferences::GetFloat(key.name), 6.0f) << "missing, then raised to 6 and stored";
    } else if (key.type == quorvel::PreferenceKeys::Type::Float) {
      // The fallback of -1 is there to expose a missing key: without a stored value the read gives
      // -1, not the default.
      EXPECT_EQ(Preferences::GetFloat(key.name, -1), key.floatDefault);
    } else {
      EXPECT_EQ(Preferences::GetInt(key.name, -1), key.intDefault);
    }
  }
  EXPECT_FALSE(Preferences::HasKey("Unknown Key"));
  EXPECT_NE(SaveFileText().find("\"stars\": 321"), std::string::npos);
  EXPECT_EQ(platform::CredentialStore::Get("password"), "kept-secret");
  StepSeconds(0.5);
  // The reset reloaded the scene, so the profile is fetched again instead of using the earlier
  // pointer.
  auto* reloaded = scene().FindObjectsOfType<quorvel::SaveManager>().front();
  EXPECT_EQ(reloaded->stars, 321);
}

TEST_F(MenuScenesTest, HelpOverlayAndStarLayerFromTheSettingsPage) {
  Load();
  StepSeconds(1);
  OpenPage("SETTINGS");
  auto* overlay = Find("Touch Help")->GetComponent<platform::CanvasGroup>();
  // With scaled time stopped, an overlay that ran on it would never fade; here it must be full
  // after 0.5 s and gone after 3 s in all.
  platform::Time::SetTimeScale(0);  // the help runs on real time
  Tap("Help Button");
  StepSeconds(0.5);
  EXPECT_EQ(overlay->alpha, 1.0f);
  StepSeconds(2.5);
  EXPECT_EQ(overlay->alpha, 0.0f);
  platform::Time::SetTimeScale(1);
  auto* stars = Find("Star Layer Slider")->GetComponent<platform::Slider>();
  // 0.25 is exact in binary floating point, so the stored value and the material's alpha can be
  // compared for equality.
  stars->SetValue(0.25f);  // the listener came with entering the page
  EXPECT_EQ(Preferences::GetFloat(quorvel::PreferenceKeys::kStars), 0.25f);
  EXPECT_EQ(Find("Star Layer")
                ->GetComponent<platform::SpriteRenderer>()
                ->material()
                ->GetFloat(platform::Material::kAlpha),
            0.25f);
}

}  // namespace

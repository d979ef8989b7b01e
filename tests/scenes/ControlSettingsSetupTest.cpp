/*
 * Builds the control settings panel in a small scene and clicks its buttons to see that each
 * reaches what it is wired to. The scene is made by a registered builder that also fills the
 * fixture's pointers, so these are usable only once the scene is loaded. One frame then runs
 * before the test body, which reads the defaults first and the effects of the clicks afterwards.
 */
#include "scenes/ControlSettingsSetup.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "progress/PlayerSettings.h"
#include "progress/PreferenceKeys.h"
#include "run/ControlManager.h"
#include "run/GamepadDetector.h"
#include "run/PlayerRotation.h"
#include "run/PlayerShoot.h"
#include "run/SizeManager.h"
#include "support/InputFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

// A scene with the settings panel wired to an idle ship, a detector and one stick and button.
class ControlSettingsSetupTest : public testsupport::InputFixture {
 public:
  ControlSettingsSetupTest() {
    Preferences::Open(dir.path());
    // The outside references are assigned inside the builder, after the panel exists but before
    // the fixture's first frame, so that frame already finds them set.
    engine.RegisterScene("Settings", [this](Scene& s) {
      s.CreateObject("Settings").AddComponent<PlayerSettings>();
      GameObject& ship = s.CreateObject("Ship");
      // The ship stays inactive, yet the clicks must still change the state of its two components.
      ship.SetActive(false);
      shoot = &ship.AddComponent<PlayerShoot>();
      rotation = &ship.AddComponent<PlayerRotation>();
      Canvas& canvas = UiFactory::CreateCanvas(s, "Canvas");
      trust = &UiFactory::CreateElement(s, "Trust", &canvas.transform());
      stick = &UiFactory::CreateElement(s, "Stick", &canvas.transform());
      auto& detector = s.CreateObject("Detector").AddComponent<GamepadDetector>();
      screen = BuildControlSettings(s, canvas.transform());
      screen.controls->trustButton = &trust->gameObject();
      screen.controls->playerShoot = shoot;
      screen.controls->playerRotation = rotation;
      screen.controls->deviceDetector = &detector;
      // Each row holds a single element, so the size texts can be compared with that element's
      // scale directly.
      screen.sizes->gameplayButtonsTransform = {stick};
      screen.sizes->ButtonsTransform = {trust};
    });
    engine.LoadSceneNow("Settings");
    Step();
  }
  ~ControlSettingsSetupTest() override { Preferences::Close(); }

  storage_test::TempDir dir;
  ControlSettingsScreen screen;
  PlayerShoot* shoot = nullptr;
  PlayerRotation* rotation = nullptr;
  RectTransform* trust = nullptr;
  RectTransform* stick = nullptr;
};

TEST_F(ControlSettingsSetupTest, ButtonsReachTheSettingsAndSizes) {
  for (const auto& e : Log::Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
  ASSERT_EQ(screen.controls->buttonsAlphas.controlType.size(), 6u);
  EXPECT_EQ(screen.controls->buttonsAlphas.controlType[5]->color.a, 1);  // "TAP" by default
  EXPECT_EQ(screen.sizes->buttonSize->text, "0.5");

  // Index 0 is taken from all four groups, and the results are read only after the last click, so
  // a later click that undid an earlier one would show up.
  screen.fireButtons[0]->onClick.Invoke();
  screen.steeringButtons[0]->onClick.Invoke();
  screen.stickTypeButtons[0]->onClick.Invoke();
  screen.layoutButtons[0]->onClick.Invoke();
  EXPECT_EQ(shoot->state, PlayerShoot::FireState::Automatic);
  EXPECT_EQ(rotation->state, PlayerRotation::SpeedType::Automatic);
  EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kTouchType), 0);
  EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kGamepadTurn), 0);
  EXPECT_FALSE(trust->gameObject().activeSelf());

  // In both size pairs index 1 steps up and index 0 steps down. The stick goes from 0.5 to 0.6,
  // while the buttons already stand at their lower end and stay at 1.0.
  screen.stickSizeButtons[1]->onClick.Invoke();
  screen.buttonSizeButtons[0]->onClick.Invoke();
  EXPECT_EQ(screen.sizes->buttonSize->text, "0.6");
  EXPECT_EQ(screen.sizes->buttonSizeText->text, "1.0");
  EXPECT_FLOAT_EQ(stick->transform().localScale().x, 0.6f);
}

}  // namespace

/*
 * Connects and removes pads, presses keys and forces layouts, then checks whether the detector
 * shows the gamepad or the touch layout. The detector looks for pads once on activation and then
 * about once a second on scaled time, and switches the layout when the connection changes rather
 * than on every look. That is why a forced layout lasts until the next change. Keyboard use and
 * presses on the field are noticed in the next frame, even while paused.
 */
#include "run/GamepadDetector.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/GenericGamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/RectTransform.h"
#include "support/InputFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

// A detector with two touch buttons and one control that moves between the layouts.
class GamepadDetectorTest : public testsupport::InputFixture {
 public:
  // The time scale is shared by all tests in the program, so one that pauses must not leave it at
  // 0 for the next.
  ~GamepadDetectorTest() override { Time::SetTimeScale(1); }

  // Builds the detector (its first pass runs at once).
  void Build() {
    GameObject& holder = scene->CreateObject("Detector");
    // Kept off while the lists are filled, since the first pass runs during activation and already
    // uses them.
    holder.SetActive(false);
    detector = &holder.AddComponent<GamepadDetector>();
    for (const char* name : {"Fire", "Trust"}) buttons.push_back(&scene->CreateObject(name));
    stick = &scene->CreateObject("Stick").AddComponent<RectTransform>();
    detector->touchButtons = {buttons[0], buttons[1]};
    // All eight numbers differ, so a swapped axis, a mixed-up size and position or the wrong
    // layout fails the comparison.
    FixGamepad fix;
    fix.touchButton = stick;
    fix.gamepadXCord = 10;
    fix.gamepadYCord = 20;
    fix.gamepadXSize = 30;
    fix.gamepadYSize = 40;
    fix.touchXCord = -1;
    fix.touchYCord = -2;
    fix.touchXSize = 150;
    fix.touchYSize = 160;
    detector->fixes = {fix};
    holder.SetActive(true);
  }

  // Not the opposite of TouchLayout: both are false while the stick has a place or size of neither
  // layout, as before the first switch.
  [[nodiscard]] bool GamepadLayout() const {
    return !buttons[0]->activeSelf() && !buttons[1]->activeSelf() &&
           stick->anchoredPosition == Vector2{10, 20} && stick->sizeDelta == Vector2{30, 40};
  }
  [[nodiscard]] bool TouchLayout() const {
    return buttons[0]->activeSelf() && buttons[1]->activeSelf() &&
           stick->anchoredPosition == Vector2{-1, -2} && stick->sizeDelta == Vector2{150, 160};
  }

  GamepadDetector* detector = nullptr;
  std::vector<GameObject*> buttons;
  RectTransform* stick = nullptr;
};

TEST_F(GamepadDetectorTest, GamepadConnectedBeforeLoadIsSeenByTheFirstPass) {
  GenericGamepad::ConnectController(7, "Pad");
  // No step follows, so the pad must be found by the pass inside the activation.
  Build();
  EXPECT_TRUE(detector->connected);
  EXPECT_TRUE(GamepadLayout());
}

TEST_F(GamepadDetectorTest, NoGamepadLeavesTheSceneLayoutAlone) {
  Build();
  // A position from neither layout, so any write by the detector during the next three seconds
  // would show.
  stick->anchoredPosition = {5, 5};
  StepSeconds(3);
  EXPECT_FALSE(detector->connected);
  EXPECT_EQ(stick->anchoredPosition, (Vector2{5, 5}));
  EXPECT_TRUE(buttons[0]->activeSelf());
}

TEST_F(GamepadDetectorTest, ConnectAndRemoveAreNoticedWithinASecond) {
  Build();
  GenericGamepad::ConnectController(1, "Pad");
  // Slightly more than a second, so that one look at the pads is sure to fall within it.
  StepSeconds(1.05);
  EXPECT_TRUE(detector->connected);
  EXPECT_TRUE(GamepadLayout());

  GenericGamepad::DisconnectController(1);
  StepSeconds(1.05);
  EXPECT_FALSE(detector->connected);
  EXPECT_TRUE(TouchLayout());
}

TEST_F(GamepadDetectorTest, PausedPollWaitsAndCatchesUpAfterResume) {
  Build();
  Time::SetTimeScale(0);
  GenericGamepad::ConnectController(1, "Pad");
  // Five seconds of real time, but none of scaled time, so the detector does not look at the pads
  // again.
  StepSeconds(5);
  EXPECT_FALSE(detector->connected);
  EXPECT_TRUE(buttons[0]->activeSelf());

  Time::SetTimeScale(1);
  StepSeconds(1.05);
  EXPECT_TRUE(detector->connected);
  EXPECT_TRUE(GamepadLayout());
}

TEST_F(GamepadDetectorTest, ForcedGamepadLayoutHoldsUntilAGamepadComesAndGoes) {
  Build();
  detector->ManualForceGamepad();
  // Forcing changes the layout but not connected, so later looks find no difference and leave the
  // forced layout alone.
  EXPECT_FALSE(detector->connected);
  StepSeconds(3);
  EXPECT_TRUE(GamepadLayout());

  // The pad turns connected on with the same layout as the forced one. Removing it is then a real
  // change, which brings touch back.
  GenericGamepad::ConnectController(1, "Pad");
  StepSeconds(1.05);
  EXPECT_TRUE(GamepadLayout());
  GenericGamepad::DisconnectController(1);
  StepSeconds(1.05);
  EXPECT_TRUE(TouchLayout());
}

TEST_F(GamepadDetectorTest, ForcedTouchLayoutWithAGamepadHoldsUntilItIsRemoved) {
  GenericGamepad::ConnectController(1, "Pad");
  Build();
  detector->ManualForceTouchButtons();
  EXPECT_TRUE(detector->connected);
  StepSeconds(3);
  EXPECT_TRUE(TouchLayout());

  // A second pad changes nothing: the poll already counts a connection.
  GenericGamepad::ConnectController(2, "Pad");
  StepSeconds(1.05);
  EXPECT_TRUE(TouchLayout());
  GenericGamepad::DisconnectController(1);
  GenericGamepad::DisconnectController(2);
  StepSeconds(1.05);
  // With both pads gone the state is back to unconnected, so the third pad counts as a new
  // connection and ends the forced touch layout.
  EXPECT_FALSE(detector->connected);
  GenericGamepad::ConnectController(3, "Pad");
  StepSeconds(1.05);
  EXPECT_TRUE(GamepadLayout());
}

// The keyboard counts as a controller from its first pressed key, at once and also while
// paused; a press on the field hands the layout back to touch. With a pad still connected the
// field press changes nothing.
TEST_F(GamepadDetectorTest, TheKeyboardHidesTheControlsUntilAPressOnTheField) {
  Build();
  Time::SetTimeScale(0);
  Keyboard::SetKey(Key::Space, true);
  // A single frame at time scale 0 is enough here, since keys do not wait for the timed look at
  // the pads.
  Step(1);
  EXPECT_TRUE(detector->connected);
  EXPECT_TRUE(GamepadLayout());
  Keyboard::SetKey(Key::Space, false);
  Step(1);
  EXPECT_TRUE(GamepadLayout()) << "letting go keeps the keyboard in charge";
  GenericGamepad::NoteFieldPress();
  Step(1);
  EXPECT_FALSE(detector->connected);
  EXPECT_TRUE(TouchLayout());

  GenericGamepad::ConnectController(1, "Pad");
  // Scaled time has to run again before the new pad is noticed.
  Time::SetTimeScale(1);
  StepSeconds(1.05);
  Keyboard::SetKey(Key::LeftArrow, true);
  // Key and field press arrive in the same frame, and the connected pad outweighs the field press.
  GenericGamepad::NoteFieldPress();
  Step(1);
  EXPECT_TRUE(GamepadLayout()) << "the pad is still there";
  Keyboard::SetKey(Key::LeftArrow, false);
}

TEST_F(GamepadDetectorTest, PollIsNotRestartedByAnotherActivation) {
  Build();
  // Switching the object off ends the poll, and switching it on again starts no new one. A pad
  // connected afterwards goes unnoticed, here for three seconds.
  detector->gameObject().SetActive(false);
  detector->gameObject().SetActive(true);
  GenericGamepad::ConnectController(1, "Pad");
  StepSeconds(3);
  EXPECT_FALSE(detector->connected);
}

}  // namespace

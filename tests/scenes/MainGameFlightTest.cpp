/*
 * Plays the real main scene through simulated input, with one fixture for flying and one for the
 * menu. The flight test starts a run, steers and fires with a virtual pad, and follows the bullets
 * until none is left active. The menu test opens and closes the controls panel by tapping buttons
 * by name. Both end by requiring that no error was logged.
 */
#include <gtest/gtest.h>

#include "platform/input/GenericGamepad.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/SceneHarness.h"
#include "services/Tags.h"

using namespace platform;
using namespace quorvel;

namespace {

class MainGameFlightTest : public scenetest::SceneHarness {
 public:
  MainGameFlightTest() : SceneHarness("flight") { Load(); }

  int BulletsOut() {
    int n = 0;
    // Counts by adding the comparison's 0 or 1. Bullets resting in the pool keep their name but
    // are inactive, so only those in flight count.
    for (const auto& o : scene().objects())
      n += o->name == std::string(kPlayerBulletsTemplate) + "(Clone)" && o->activeInHierarchy();
    return n;
  }
};

TEST_F(MainGameFlightTest, ShipTurnsThrustsAndFiresBulletsThatComeBack) {
  EXPECT_EQ(scene().FindWithTag(Tags::kPlayer), nullptr) << "the field waits behind the menu";
  Tap("Start Button");
  GameObject* ship = scene().FindWithTag(Tags::kPlayer);
  ASSERT_NE(ship, nullptr);
  Step(30);
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);

  const int pad = 3;
  GenericGamepad::SetVirtualStick(pad, {1, 0});
  GenericGamepad::SetVirtualButton(pad, GamepadButton::South, true);
  Step(60);
  EXPECT_NEAR(ship->transform().rotation(), -90, 0.01) << "nose to the right";
  EXPECT_GT(ship->GetComponent<Rigidbody2D>()->velocity().x, 3) << "thrust along the nose";
  GenericGamepad::SetVirtualButton(pad, GamepadButton::South, false);

  // The default fire mode is one shot per press.
  int peak = 0;
  // Each round lasts 16 frames, one with the button down and 15 with it up, because holding it
  // would give a single shot. The peak is kept because earlier bullets may be gone by the last
  // round.
  for (int i = 0; i < 10; ++i) {
    GenericGamepad::SetVirtualButton(pad, GamepadButton::West, true);
    Step(1);
    GenericGamepad::SetVirtualButton(pad, GamepadButton::West, false);
    Step(15);
    peak = std::max(peak, BulletsOut());
  }
  EXPECT_GE(peak, 3) << "several bullets in flight";
  GenericGamepad::SetVirtualStick(pad, {0, 0});
  // With fire released, 90 frames must be enough for the last bullet to finish its flight.
  Step(90);
  EXPECT_EQ(BulletsOut(), 0) << "every bullet went back to the pool";
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

}  // namespace

namespace {

class MainGameMenuTest : public scenetest::SceneHarness {
 public:
  MainGameMenuTest() : SceneHarness("menu") { Load(); }
};

TEST_F(MainGameMenuTest, TheControlsPanelOpensAndClosesFromTheMenu) {
  EXPECT_EQ(Find("Controls Back Button"), nullptr);
  OpenPage("SETTINGS");
  Tap("Controls Button");
  // ASSERT stops the test here if the panel is missing, since the next tap needs its button.
  // Opening it a second time shows that closing leaves the panel usable.
  ASSERT_NE(Find("Controls Back Button"), nullptr) << "the panel is open";
  Tap("Controls Back Button");
  EXPECT_EQ(Find("Controls Back Button"), nullptr) << "and closed again";
  Tap("Controls Button");
  EXPECT_NE(Find("Controls Back Button"), nullptr) << "and opens again";
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

}  // namespace

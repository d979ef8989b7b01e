/*
 * Checks how controllers, on-screen widgets and keys are merged into one gamepad state. The tests
 * push raw values in through static setters and read back a single stick, button states and press
 * counts, which change at once without running a frame. Only the key-down test steps frames,
 * because GetKeyDown is tied to frame boundaries. The state is static rather than owned by a test,
 * so press counts are compared with a value read beforehand instead of with zero.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/GenericGamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/KeyboardPad.h"
#include "support/InputFixture.h"

using namespace platform;
using testsupport::Journal;
using Lines = std::vector<std::string>;

namespace {

class GenericGamepadTest : public testsupport::InputFixture {};

// Compares by component with a small tolerance, since rescaling and normalising leave rounding
// errors. Where a stick must be exactly at rest, the tests use EXPECT_EQ with Vector2{} instead.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST_F(GenericGamepadTest, RadialDeadZoneZeroesSmallDeflectionsAndRescalesTheRest) {
  struct Case {
    Vector2 raw, expected;
  };
  // The dead zone works on the length of the deflection, not on each axis: lengths up to 0.125
  // give zero, and 0.125 to 0.925 is stretched to 0 to 1. For 0.525 that is (0.525 - 0.125) / 0.8
  // = 0.5. The second case has length about 0.112, so it reads zero.
  const Case cases[] = {
      {{0, 0}, {0, 0}},
      {{0.1f, -0.05f}, {0, 0}},
      {{0.125f, 0}, {0, 0}},               // the edge reads rest
      {{0.525f, 0}, {0.5f, 0}},            // halfway between the edges
      {{0, -0.925f}, {0, -1}},             // outer edge reads full
      {{1, 1}, {0.7071068f, 0.7071068f}},  // a square gate's corner is clamped to length 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "raw (" << c.raw.x << "," << c.raw.y << ")");
    ExpectNear(GenericGamepad::ApplyDeadZone(c.raw), c.expected);
  }
  // Exactly zero, not merely small, so a released stick is "at rest".
  EXPECT_EQ(GenericGamepad::ApplyDeadZone({0.05f, 0.05f}), Vector2{});
}

TEST_F(GenericGamepadTest, SourcesMergeButtonsOredAndTheLargestStick) {
  GenericGamepad::ConnectController(3, "Pad");
  GenericGamepad::SetControllerStick(3, {0.3f, 0});  // 0.21875 after the dead zone
  GenericGamepad::SetVirtualStick(1, {0, -1});
  ExpectNear(GenericGamepad::leftStick(), {0, -1});
  // The widget's stick at rest no longer outweighs the controller, whose earlier value was kept
  // and shows again: (0.3 - 0.125) / 0.8 = 0.21875.
  GenericGamepad::SetVirtualStick(1, {0, 0});
  ExpectNear(GenericGamepad::leftStick(), {0.21875f, 0});
  Keyboard::SetKey(Key::LeftArrow, true);
  ExpectNear(GenericGamepad::leftStick(), {-1, 0});
  Keyboard::SetKey(Key::LeftArrow, false);

  // The widget presses South before the controller lets go, so the merged button stays down
  // throughout. The count follows the merged state, which is why two source presses add just one.
  std::uint64_t before = GenericGamepad::PressCount(GamepadButton::South);
  GenericGamepad::SetControllerButton(3, GamepadButton::South, true);
  GenericGamepad::SetVirtualButton(1, GamepadButton::South, true);
  GenericGamepad::SetControllerButton(3, GamepadButton::South, false);
  EXPECT_TRUE(GenericGamepad::IsPressed(GamepadButton::South));  // still held on screen
  GenericGamepad::RemoveVirtual(1);                              // the widget went away
  EXPECT_FALSE(GenericGamepad::IsPressed(GamepadButton::South));
  EXPECT_EQ(GenericGamepad::PressCount(GamepadButton::South), before + 1);  // one merged press
}

TEST_F(GenericGamepadTest, ControllersAreCountedAndUnpluggingReleasesWhatTheyHeld) {
  GenericGamepad::SetVirtualButton(1, GamepadButton::East, true);
  Keyboard::SetKey(Key::E, true);
  EXPECT_EQ(GenericGamepad::joystickCount(), 0);  // on-screen and keys are not joysticks

  GenericGamepad::ConnectController(10, "First");
  GenericGamepad::ConnectController(11, "Second");
  // A repeated id neither adds an entry nor moves the first one; the names stay in the order of
  // connection.
  GenericGamepad::ConnectController(10, "First");  // announced twice: still one
  EXPECT_EQ(GenericGamepad::GetJoystickNames(), (std::vector<std::string>{"First", "Second"}));
  GenericGamepad::SetControllerStick(11, {0, 1});
  GenericGamepad::SetControllerButton(11, GamepadButton::Start, true);
  // Disconnecting has to drop the stick and button held by this id, as no release will arrive from
  // a pad that is gone. Controller 10 never moved, so the merged stick falls back to exact rest.
  GenericGamepad::DisconnectController(11);
  EXPECT_EQ(GenericGamepad::joystickCount(), 1);
  EXPECT_FALSE(GenericGamepad::IsPressed(GamepadButton::Start));
  EXPECT_EQ(GenericGamepad::leftStick(), Vector2{});
  GenericGamepad::SetControllerButton(11, GamepadButton::Start, true);  // gone: ignored
  EXPECT_FALSE(GenericGamepad::IsPressed(GamepadButton::Start));
}

TEST_F(GenericGamepadTest, AnalogTriggerPressesAtHalfAndReleasesBelowTheReleasePoint) {
  GenericGamepad::ConnectController(1, "Pad");
  std::uint64_t before = GenericGamepad::PressCount(GamepadButton::RightTrigger);
  struct Step {
    float value;
    bool pressed;
  };
  // Hysteresis keeps a trigger hovering near the press point from chattering. 0.45 reads as
  // released on the way up but as pressed after 0.5 was reached; 0.39 lets go, and 0.49 is then
  // too little to press again. The release point therefore lies between 0.39 and 0.41.
  const Step steps[] = {{0.45f, false}, {0.5f, true},   {0.45f, true},
                        {0.41f, true},  {0.39f, false}, {0.49f, false}};
  for (const Step& s : steps) {
    GenericGamepad::SetControllerTrigger(1, s.value);
    EXPECT_EQ(GenericGamepad::IsPressed(GamepadButton::RightTrigger), s.pressed) << s.value;
  }
  // The whole sweep is one press: the dips to 0.45 and 0.41 did not release it, so they did not
  // start another.
  EXPECT_EQ(GenericGamepad::PressCount(GamepadButton::RightTrigger), before + 1);
}

TEST_F(GenericGamepadTest, KeyboardPadMovesTheStickAndPressesTheButtons) {
  struct Case {
    std::vector<Key> keys;
    Vector2 stick;
  };
  const Case cases[] = {
      {{Key::D}, {1, 0}},
      {{Key::UpArrow}, {0, 1}},
      {{Key::UpArrow, Key::RightArrow}, {0.7071068f, 0.7071068f}},
      {{Key::S, Key::A}, {-0.7071068f, -0.7071068f}},
      {{Key::LeftArrow, Key::D}, {0, 0}},  // opposite keys cancel
  };
  // Two perpendicular keys give a direction of length 1, hence 0.7071068 per axis, so diagonals
  // are no stronger than straight pushes. ReleaseAll keeps one case's keys from leaking into the
  // next.
  for (const Case& c : cases) {
    for (Key k : c.keys) Keyboard::SetKey(k, true);
    ExpectNear(GenericGamepad::leftStick(), c.stick);
    Keyboard::ReleaseAll();
    EXPECT_EQ(GenericGamepad::leftStick(), Vector2{});
  }

  struct Button {
    Key key;
    GamepadButton button;
  };
  const Button buttons[] = {
      {Key::LeftShift, GamepadButton::South},
      {Key::E, GamepadButton::East},
      {Key::Space, GamepadButton::West},
      {Key::Q, GamepadButton::North},
      {Key::Alpha1, GamepadButton::LeftShoulder},
      {Key::Alpha2, GamepadButton::RightShoulder},
      {Key::Alpha3, GamepadButton::RightTrigger},
      {Key::Escape, GamepadButton::Start},
      {Key::P, GamepadButton::Start},
  };
  // Looks at every button for each key, so a key that presses a second button by mistake fails
  // too. Start appears twice in the table because both Escape and P press it.
  for (const Button& b : buttons) {
    Keyboard::SetKey(b.key, true);
    for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
      auto other = static_cast<GamepadButton>(i);
      EXPECT_EQ(GenericGamepad::IsPressed(other), other == b.button)
          << "key " << static_cast<int>(b.key) << " button " << i;
    }
    Keyboard::SetKey(b.key, false);
  }
  // L belongs to the seismic charge and presses nothing.
  Keyboard::SetKey(Key::L, true);
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i)
    EXPECT_FALSE(GenericGamepad::IsPressed(static_cast<GamepadButton>(i)));
  // Ties the table to the real mapping: adding a key to the pad without adding a row here fails.
  EXPECT_EQ(KeyboardPad::buttonKeys().size(), std::size(buttons));
}

// Writes what it polls in Update: "down" for GetKeyDown, "held" for GetKey.
class KeyPoller : public Component {
 public:
  explicit KeyPoller(Journal& j) : j_(j) {}
  void Update() override {
    // The two queries are written side by side because they can disagree: a quick tap gives "down
    // -", and a key held past its first frame gives "- held".
    j_.Add(std::string(Keyboard::GetKeyDown(Key::Space) ? "down" : "-") +
           (Keyboard::GetKey(Key::Space) ? " held" : " -"));
  }

 private:
  Journal& j_;
};

TEST_F(GenericGamepadTest, KeyDownIsTrueForTheOneFrameAfterThePress) {
  Journal j;
  scene->CreateObject("Poller").AddComponent<KeyPoller>(j);
  Step();
  Keyboard::SetKey(Key::Space, true);
  Step();
  Keyboard::SetKey(Key::Space, true);  // a repeat is not a new press
  Step();
  Keyboard::SetKey(Key::Space, false);
  Step();
  Keyboard::SetKey(Key::Space, true);  // tapped between two frames
  // The press is remembered until the next frame even though the key is already up. That frame
  // therefore writes "down -", and the one after it "- -".
  Keyboard::SetKey(Key::Space, false);
  Step();
  Step();
  EXPECT_EQ(j.lines, (Lines{"- -", "down held", "- held", "- -", "down -", "- -"}));
}

}  // namespace

/*
 * Checks how input actions turn gamepad state into started, performed and canceled callbacks. The
 * tests set an on-screen source, run a frame through the fixture and compare the journal, which
 * listeners on the asset's actions fill in call order. Callbacks come in the input-actions phase
 * of a frame, ahead of Update, except that disabling a map cancels at once. Other tests cover
 * lookup, binding masks, device lists and the callback context. Expected lines follow the order of
 * the actions in the description, so reordering those changes the results.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "support/InputFixture.h"

using namespace platform;
using testsupport::Journal;
using Lines = std::vector<std::string>;

namespace {

constexpr int kPad = 7;  // the on-screen source the tests press

// Builds the asset that most tests share. The boolean in each action turns on the initial state
// check: Move and Charge have it, Aim and Jump do not. Move and Aim read the same stick so that
// the two behaviours can be compared side by side. The order also fixes the binding indices, from
// Move at 0 to Pause at 4.
InputActionAssetDescription TestDescription() {
  InputActionAssetDescription d;
  d.name = "Test";
  d.maps.push_back(
      {"Play",
       {
           {"Move", InputActionType::Value, "", true, "<Gamepad>/leftStick", "{move}"},
           {"Aim", InputActionType::Value, "", false, "<Gamepad>/leftStick", {}},
           {"Jump", InputActionType::Button, "Button", false, "<Gamepad>/buttonSouth", {}},
           {"Charge", InputActionType::Button, "Button", true, "<Gamepad>/rightTrigger", {}},
       },
       "{play}"});
  d.maps.push_back(
      {"Menu", {{"Pause", InputActionType::Button, "Button", false, "<Gamepad>/start", {}}}, {}});
  return d;
}

// Writes "Update" each frame, so the journal shows where in the frame the callbacks ran.
class UpdateMarker : public Component {
 public:
  explicit UpdateMarker(Journal& j) : j_(j) {}
  void Update() override { j_.Add("Update"); }

 private:
  Journal& j_;
};

class InputActionTest : public testsupport::InputFixture {
 protected:
  InputActionTest() : asset(TestDescription()) {
    // The journal listeners go in before any test adds its own, so for a given phase the journal
    // line comes ahead of whatever a test's listener does.
    for (InputAction* a : asset.GetEnumerator()) testsupport::WatchAllPhases(*a, j);
    // Passing true makes a missing name throw, so a renamed map fails here rather than leaving a
    // null pointer for the tests to use.
    play = asset.FindActionMap("Play", true);
  }

  // One frame; returns what it journalled.
  Lines Frame() {
    // Clearing first drops whatever was journalled between frames. A test that expects lines
    // outside a frame, as from Disable, must read j.lines before calling this.
    j.Clear();
    Step();
    return j.lines;
  }
  // Feeds the on-screen source, so no controller has to be connected. Nothing is journalled until
  // a frame runs.
  static void Press(GamepadButton b, bool down) { GenericGamepad::SetVirtualButton(kPad, b, down); }
  static void Stick(Vector2 v) { GenericGamepad::SetVirtualStick(kPad, v); }

  // Declared ahead of the asset because its listeners hold on to this journal. Members are
  // destroyed in reverse order, so the asset goes first.
  Journal j;
  InputActionAsset asset;
  InputActionMap* play = nullptr;
};

TEST_F(InputActionTest, ButtonIsStartedAndPerformedOnPressAndCanceledOnReleaseBeforeUpdate) {
  scene->CreateObject("Marker").AddComponent<UpdateMarker>(j);
  play->Enable();
  EXPECT_EQ(Frame(), Lines{"Update"});
  Press(GamepadButton::South, true);
  EXPECT_EQ(Frame(), (Lines{"Jump started 1", "Jump performed 1", "Update"}));
  EXPECT_EQ(asset.FindAction("Jump")->phase(), InputActionPhase::Performed);
  EXPECT_EQ(Frame(), Lines{"Update"});  // held: nothing new
  Press(GamepadButton::South, false);
  EXPECT_EQ(Frame(), (Lines{"Jump canceled 0", "Update"}));
  EXPECT_EQ(asset.FindAction("Jump")->phase(), InputActionPhase::Waiting);
}

TEST_F(InputActionTest, PressesBetweenTwoFramesAreEachSeen) {
  play->Enable();
  // At the end of this pair South is up, just as before it. Comparing the button's state from
  // frame to frame would miss the press entirely.
  Press(GamepadButton::South, true);
  Press(GamepadButton::South, false);
  EXPECT_EQ(Frame(), (Lines{"Jump started 1", "Jump performed 1", "Jump canceled 0"}));

  Press(GamepadButton::South, true);
  Press(GamepadButton::South, false);
  Press(GamepadButton::South, true);
  EXPECT_EQ(Frame(), (Lines{"Jump started 1", "Jump performed 1", "Jump canceled 0",
                            "Jump started 1", "Jump performed 1"}));
  // Released and pressed again while in progress: the held press ends, a new one begins.
  Press(GamepadButton::South, false);
  // South was down at the end of the last frame and is down again now, yet the release in between
  // must be reported: the old press is canceled with 0 before the new one starts.
  Press(GamepadButton::South, true);
  EXPECT_EQ(Frame(), (Lines{"Jump canceled 0", "Jump started 1", "Jump performed 1"}));
}

TEST_F(InputActionTest, StickStartsOnLeavingRestPerformsOnEachChangeAndCancelsAtRest) {
  play->Enable();
  // Aim has no initial state check but still starts here, because the stick moves after the map
  // was enabled.
  Stick({1, 0});
  EXPECT_EQ(Frame(), (Lines{"Move started (1,0)", "Move performed (1,0)", "Aim started (1,0)",
                            "Aim performed (1,0)"}));
  EXPECT_EQ(Frame(), Lines{});  // unchanged
  Stick({0, -1});
  EXPECT_EQ(Frame(), (Lines{"Move performed (0,-1)", "Aim performed (0,-1)"}));
  // Its length is about 0.112, under the dead zone's edge of 0.125, so the actions see exactly
  // (0,0) and cancel.
  Stick({0.1f, 0.05f});  // inside the dead zone: back at rest
  EXPECT_EQ(Frame(), (Lines{"Move canceled (0,0)", "Aim canceled (0,0)"}));
  // The raw value changes but still reads (0,0) after the dead zone, so there is nothing to
  // report.
  Stick({0, 0});
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(InputActionTest, InitialStateCheckReportsHeldStateWhenTheMapComesOn) {
  Stick({0, 1});
  Press(GamepadButton::South, true);
  Press(GamepadButton::RightTrigger, true);
  EXPECT_EQ(Frame(), Lines{});  // map off
  play->Enable();
  EXPECT_TRUE(j.lines.empty());  // reported in the next input-actions phase, not inside Enable
  // Move and Charge check their initial state; Aim and Jump wait for a change.
  EXPECT_EQ(Frame(), (Lines{"Move started (0,1)", "Move performed (0,1)", "Charge started 1",
                            "Charge performed 1"}));
  // Move is already in progress and only performs, while for Aim this is the first change since
  // the map came on, so it starts.
  Stick({1, 0});
  EXPECT_EQ(Frame(), (Lines{"Move performed (1,0)", "Aim started (1,0)", "Aim performed (1,0)"}));
  // A release is reported only for a press that was reported. The one held from before Enable
  // never started Jump, so no cancel follows, and the next press counts as new.
  Press(GamepadButton::South, false);
  EXPECT_EQ(Frame(), Lines{});  // Jump never started
  Press(GamepadButton::South, true);
  EXPECT_EQ(Frame(), (Lines{"Jump started 1", "Jump performed 1"}));
}

TEST_F(InputActionTest, DisableCancelsActionsInProgressAtOnceAndReEnableReportsHeldValue) {
  play->Enable();
  Stick({0, 1});
  Press(GamepadButton::South, true);
  Frame();
  // Drops the start lines from the frame, so that what is compared next comes from Disable alone.
  // Charge is missing there because its trigger was never pressed.
  j.Clear();
  play->Disable();
  EXPECT_EQ(j.lines, (Lines{"Move canceled (0,0)", "Aim canceled (0,0)", "Jump canceled 0"}));
  EXPECT_EQ(asset.FindAction("Move")->phase(), InputActionPhase::Disabled);
  j.Clear();
  play->Disable();  // already off
  Stick({1, 0});
  Press(GamepadButton::South, false);
  EXPECT_EQ(Frame(), Lines{});

  play->Enable();
  // Only Move looks at the state it finds on enabling, and it reports the stick's position from
  // while the map was off. Aim sees no change, and South was let go in the meantime.
  EXPECT_EQ(Frame(), (Lines{"Move started (1,0)", "Move performed (1,0)"}));
  // Still one after two Disable calls and one Enable, so switching off a map that is already off
  // does not count twice.
  EXPECT_EQ(InputSystem::enabledMapCount(), 1);
}

TEST_F(InputActionTest, MapsOfOneAssetAreSwitchedApart) {
  asset.FindActionMap("Menu", true)->Enable();
  Press(GamepadButton::South, true);
  Press(GamepadButton::Start, true);
  EXPECT_EQ(Frame(), (Lines{"Pause started 1", "Pause performed 1"}));
  // Menu is already on and Play joins it. No frame runs before the asset is switched off again, so
  // Jump never starts even though South is held, and Pause is the only action to cancel.
  asset.Enable();
  EXPECT_TRUE(play->enabled());
  j.Clear();
  asset.Disable();
  EXPECT_EQ(j.lines, Lines{"Pause canceled 0"});
  EXPECT_FALSE(play->enabled());
}

TEST_F(InputActionTest, FailingCallbackIsLoggedAndTheOthersStillRun) {
  InputAction& jump = *asset.FindAction("Jump", true);
  // Runs after the fixture's journal listener and before the second one, so the test shows that an
  // exception stops neither the remaining started listeners nor the performed phase.
  jump.started.AddListener(
      [](const InputAction::CallbackContext&) { throw std::runtime_error("handler broke"); });
  jump.started.AddListener(
      [this](const InputAction::CallbackContext&) { j.Add("second started listener"); });
  play->Enable();
  Press(GamepadButton::South, true);
  EXPECT_EQ(Frame(), (Lines{"Jump started 1", "second started listener", "Jump performed 1"}));
  EXPECT_EQ(Log::CountContaining("handler broke"), 1);
}

TEST_F(InputActionTest, CallbackThatSwitchesItsMapOffEndsThePress) {
  InputAction& jump = *asset.FindAction("Jump", true);
  // Disable runs in the middle of Jump's started callback. It cancels the whole map at once in map
  // order, Jump included, and Jump's performed call is then dropped since its press has ended.
  jump.started.AddListener([this](const InputAction::CallbackContext&) { play->Disable(); });
  play->Enable();
  Press(GamepadButton::South, true);
  Stick({1, 0});  // Move and Aim come before Jump in the map and still run this frame
  EXPECT_EQ(Frame(), (Lines{"Move started (1,0)", "Move performed (1,0)", "Aim started (1,0)",
                            "Aim performed (1,0)", "Jump started 1", "Move canceled (0,0)",
                            "Aim canceled (0,0)", "Jump canceled 0"}));
  // South and the stick are still held, but the map is off, so they raise nothing.
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(InputActionTest, DestroyingAnEnabledAssetRaisesNothing) {
  int calls = 0;
  {
    // The inner scope ends this asset's life while Jump is in progress, and the counter outlives
    // it. A cancel raised by the destructor would show up in the count.
    InputActionAsset other(TestDescription());
    other.FindAction("Jump", true)
        ->canceled.AddListener([&calls](const InputAction::CallbackContext&) { ++calls; });
    other.Enable();
    Press(GamepadButton::South, true);
    Frame();
    // Both maps belong to the local asset; the fixture's own asset is never enabled in this test.
    EXPECT_EQ(InputSystem::enabledMapCount(), 2);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(InputSystem::enabledMapCount(), 0);
  Frame();  // nothing left pointing at the dead asset
}

TEST_F(InputActionTest, LookupsByNameMapAndIdentifier) {
  EXPECT_EQ(asset.name(), "Test");
  InputAction* jump = asset.FindAction("Jump");
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(&jump->actionMap(), play);
  // A name with a slash is read as map and action. That limits the search, which is why
  // "Menu/Jump" finds nothing although Play has a Jump.
  EXPECT_EQ(asset.FindAction("Menu/Pause"), asset.FindActionMap("Menu")->FindAction("Pause"));
  EXPECT_EQ(asset.FindAction("{move}")->name(), "Move");
  EXPECT_EQ(asset.FindActionMap("{play}"), play);
  EXPECT_EQ(asset.FindAction("Menu/Jump"), nullptr);
  EXPECT_EQ(asset.FindAction("jump"), nullptr);  // names are exact
  EXPECT_THROW((void)asset.FindAction("Nope", true), std::invalid_argument);
  EXPECT_THROW((void)asset.FindActionMap("Nope", true), std::invalid_argument);
  EXPECT_THROW((void)play->FindAction("Pause", true), std::invalid_argument);

  // Built from the same description, so its names are identical. Contains must go by the action
  // object itself and not by its name.
  InputActionAsset other(TestDescription());
  EXPECT_TRUE(asset.Contains(*jump));
  EXPECT_FALSE(other.Contains(*jump));

  // Bindings are listed map by map: four from Play, then Pause at index 4. The assert stops the
  // test before that index is used on a shorter list.
  ASSERT_EQ(asset.bindings().size(), 5u);
  EXPECT_EQ(asset.bindings()[4].path, "<Gamepad>/start");
  EXPECT_EQ(asset.bindings()[4].action, "Pause");
  InputAction* found = nullptr;
  EXPECT_EQ(asset.FindBinding({"<Gamepad>/start", {}, {}, {}}, found), 4);
  EXPECT_EQ(found, asset.FindAction("Pause"));
  // Move and Aim both bind the stick; the first match in list order wins.
  EXPECT_EQ(asset.FindBinding({"<Gamepad>/leftStick", {}, {}, {}}, found), 0);
  EXPECT_EQ(found, asset.FindAction("Move"));
  EXPECT_EQ(asset.FindBinding({{}, {}, "Keyboard", {}}, found), -1);
  // A failed search also clears the output, which still pointed at Move from the call before.
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(asset.controlSchemes().empty());
}

TEST_F(InputActionTest, UnknownControlPathIsAnErrorAtConstruction) {
  InputActionAssetDescription d = TestDescription();
  d.maps[1].actions[0].binding = "<Gamepad>/select";
  EXPECT_THROW(InputActionAsset{d}, std::invalid_argument);
  // The control name is one the Gamepad bindings accept, so here it is the device part of the path
  // that is refused.
  d.maps[1].actions[0].binding = "<Keyboard>/start";
  EXPECT_THROW(InputActionAsset{d}, std::invalid_argument);
}

TEST_F(InputActionTest, BindingMaskAndDeviceListFilterWhatTheBindingsRead) {
  play->Enable();
  // Fields left empty in the mask do not restrict it, so it selects by path alone and leaves only
  // Charge's binding to be read.
  asset.SetBindingMask(InputBinding{"<Gamepad>/rightTrigger", {}, {}, {}});
  Press(GamepadButton::South, true);
  Press(GamepadButton::RightTrigger, true);
  EXPECT_EQ(Frame(), (Lines{"Charge started 1", "Charge performed 1"}));
  Press(GamepadButton::South, false);
  asset.SetBindingMask(std::nullopt);
  EXPECT_EQ(Frame(), Lines{});  // the press made while masked is not replayed
  Press(GamepadButton::South, true);
  EXPECT_EQ(Frame(), (Lines{"Jump started 1", "Jump performed 1"}));

  // An empty list lets no device through, whereas no mask lets every binding through. The held
  // actions cancel in the next frame, not inside this call as they do with Disable.
  asset.SetDevices(IInputActionCollection::DeviceList{});
  EXPECT_EQ(Frame(), (Lines{"Jump canceled 0", "Charge canceled 0"}));
  asset.SetDevices(IInputActionCollection::DeviceList{&GenericGamepad::device()});
  Press(GamepadButton::South, false);
  Press(GamepadButton::South, true);
  // Charge's trigger is still held, yet it does not start again despite its initial state check:
  // that check belongs to enabling the map, not to changing the device list. Jump starts because
  // South was pressed anew.
  EXPECT_EQ(Frame(), (Lines{"Jump started 1", "Jump performed 1"}));
}

TEST_F(InputActionTest, CallbackContextReadsTheValueOfItsControlType) {
  InputAction& move = *asset.FindAction("Move");
  InputAction& jump = *asset.FindAction("Jump");
  InputValue stick{true, {0.6f, 0}, 0};
  // Its length is about 0.42, too weak to count as a button, while the 0.6 stick above does count.
  // Reading as a button goes by length and has a threshold between the two.
  InputValue weak{true, {0.3f, 0.3f}, 0};
  InputValue pressed{false, {}, 1};
  InputAction::CallbackContext s(move, InputActionPhase::Performed, stick);
  EXPECT_EQ(s.ReadValue<Vector2>(), (Vector2{0.6f, 0}));
  // The requested type must match the control's. A stick is not silently reduced to a float, nor a
  // button widened to a vector.
  EXPECT_THROW((void)s.ReadValue<float>(), std::invalid_argument);
  EXPECT_TRUE(s.ReadValueAsButton());
  EXPECT_FALSE(
      InputAction::CallbackContext(move, InputActionPhase::Performed, weak).ReadValueAsButton());
  InputAction::CallbackContext b(jump, InputActionPhase::Started, pressed);
  EXPECT_EQ(b.ReadValue<float>(), 1.0f);
  EXPECT_THROW((void)b.ReadValue<Vector2>(), std::invalid_argument);
  EXPECT_TRUE(b.ReadValueAsButton());
  EXPECT_TRUE(b.started());
  EXPECT_FALSE(b.performed());
  EXPECT_EQ(b.action().name(), "Jump");
}

}  // namespace

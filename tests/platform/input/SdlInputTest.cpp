/*
 * Checks that SDL input ends up in the generic gamepad, the keyboard and the actions. A virtual
 * pad's changes wait in SDL until a frame's platform-events hook pumps them, after which the same
 * frame's actions already see them. The key test skips the queue and hands events straight to
 * EventPump::Dispatch. The tests also cover a pad's lifetime: opened once, whether it was present
 * at the start or plugged in later, and released when it is detached.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/EventPump.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/SdlInput.h"
#include "support/InputFixture.h"

using namespace platform;
using testsupport::Journal;
using Lines = std::vector<std::string>;

namespace {

// SDL's own virtual joystick, announced as a game controller, driven through SDL's event queue
// into the generic gamepad and on to the actions: the path a real pad takes.
class SdlInputTest : public testsupport::InputFixture {
 protected:
  SdlInputTest() {
    // The hint has to be set before the video subsystem starts, as SDL picks its driver then. The
    // dummy driver needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    input_ = std::make_unique<SdlInput>();
    engine.AddHook(FrameHook::PlatformEvents, [] { EventPump::Pump(); });
  }
  ~SdlInputTest() override {
    // The order matters: the pad is detached while SDL's joystick support is still up, and the
    // SdlInput goes before the video subsystem is shut down. Left to normal member destruction, it
    // would go after this body.
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    input_.reset();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Attaches the virtual pad; returns false when this SDL cannot.
  bool AttachPad() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Gives the pad an axis and a button for each game controller constant, so the tests can use
    // those constants as joystick indices.
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "Quorvel Test Pad";
    device_ = SDL_JoystickAttachVirtualEx(&d);
    return device_ >= 0;
  }
  // The SDL joystick of the attached pad, to set its axes and buttons.
  SDL_Joystick* Pad() const {
    // SDL finds a joystick by instance id only while it is open, so this returns null until a
    // frame has let SdlInput open the pad.
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
  }

  bool video_ = false;
  // SDL's device index, negative while nothing is attached. A test that detaches the pad itself
  // sets it back to -1, so that the destructor does not detach again.
  int device_ = -1;
  std::unique_ptr<SdlInput> input_;
};

TEST_F(SdlInputTest, VirtualGameControllerReachesTheActionsAndUnpluggingCancelsThem) {
  ASSERT_TRUE(input_->controllersAvailable()) << SDL_GetError();
  ASSERT_TRUE(AttachPad()) << SDL_GetError();

  InputActionAssetDescription d;
  d.name = "Pad";
  d.maps.push_back(
      {"Play",
       {{"Move", InputActionType::Value, "", true, "<Gamepad>/leftStick", {}},
        {"Jump", InputActionType::Button, "Button", false, "<Gamepad>/buttonSouth", {}},
        {"Charge", InputActionType::Button, "Button", false, "<Gamepad>/rightTrigger", {}}},
       {}});
  InputActionAsset asset(d);
  Journal j;
  for (InputAction* a : asset.GetEnumerator()) testsupport::WatchAllPhases(*a, j);
  asset.Enable();

  Step();  // the device-added event opens it
  EXPECT_EQ(input_->openControllerCount(), 1);
  EXPECT_EQ(GenericGamepad::GetJoystickNames(), std::vector<std::string>{"Quorvel Test Pad"});

  SDL_Joystick* pad = Pad();
  ASSERT_NE(pad, nullptr);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  // SDL counts downwards as positive and the gamepad upwards, so the sign flips and -32768 arrives
  // as (0,1).
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  j.Clear();
  Step();
  EXPECT_EQ(j.lines, (Lines{"Move started (0,1)", "Move performed (0,1)", "Jump started 1",
                            "Jump performed 1", "Charge started 1", "Charge performed 1"}));

  // 1000 of 32768 is about 0.03, well below the dead zone's edge of 0.125, so Move sees exact
  // rest.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 1000);  // back inside the dead zone
  j.Clear();
  Step();
  EXPECT_EQ(j.lines, Lines{"Move canceled (0,0)"});

  SDL_JoystickDetachVirtual(device_);
  device_ = -1;
  j.Clear();
  Step();
  EXPECT_EQ(input_->openControllerCount(), 0);
  EXPECT_EQ(GenericGamepad::joystickCount(), 0);
  // Move was already canceled by the frame before, so unplugging ends only the two that were still
  // held.
  EXPECT_EQ(j.lines, (Lines{"Jump canceled 0", "Charge canceled 0"}));
}

TEST_F(SdlInputTest, ControllerPresentAtStartIsOpenedOnce) {
  // SDL counts the users of a subsystem. This extra one keeps it running when input_ is reset, and
  // is given back at the end of the test.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);  // keeps SDL's pads across the swap
  input_.reset();
  ASSERT_TRUE(AttachPad()) << SDL_GetError();
  input_ = std::make_unique<SdlInput>();
  // Checked before any frame runs: the constructor itself must find a pad that is already
  // attached. The added event pumped by the next Step then concerns a pad that is open, and must
  // not open it a second time.
  EXPECT_EQ(input_->openControllerCount(), 1);
  Step();  // SDL announces it again
  EXPECT_EQ(input_->openControllerCount(), 1);
  EXPECT_EQ(GenericGamepad::joystickCount(), 1);
  SDL_JoystickDetachVirtual(device_);
  device_ = -1;
  Step();
  EXPECT_EQ(GenericGamepad::joystickCount(), 0);
  input_.reset();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(SdlInputTest, KeyEventsReachTheKeyboardAndItsPad) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  EventPump::Dispatch(e);
  EXPECT_TRUE(Keyboard::GetKey(Key::Space));
  EXPECT_TRUE(GenericGamepad::IsPressed(GamepadButton::West));
  // The event is reused and no key-up was sent, so Space stays held while W goes down. Both are
  // still down when the focus is lost.
  e.key.keysym.scancode = SDL_SCANCODE_W;
  EventPump::Dispatch(e);
  EXPECT_EQ(GenericGamepad::leftStick(), (Vector2{0, 1}));

  // Losing the window's focus lets go of every key: their releases go elsewhere.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EventPump::Dispatch(focus);
  EXPECT_FALSE(Keyboard::GetKey(Key::Space));
  EXPECT_EQ(GenericGamepad::leftStick(), Vector2{});

  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_L), Key::L);
  // SDL's scancodes run from 1 to 9 and put 0 after them, so the digits cannot be mapped by one
  // offset counted from 0. Both ends are checked for that reason.
  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_0), Key::Alpha0);
  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_9), Key::Alpha9);
  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_UP), Key::UpArrow);
  // A scancode with no matching key gives Unknown rather than some neighbouring key.
  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_F1), Key::Unknown);
}

}  // namespace

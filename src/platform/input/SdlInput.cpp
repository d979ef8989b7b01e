/*
 * Turns SDL controller, key and window events into calls on GenericGamepad and Keyboard. The
 * constructor opens the controllers already plugged in, then registers a handler with the event
 * pump, which feeds Handle until the destructor removes it. Open controllers are looked up by
 * SDL's instance id, and controller input whose id is not in the list is dropped.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/app/EventPump.h"
#include "platform/core/Log.h"
#include "platform/input/GenericGamepad.h"

namespace platform {
namespace {

// SDL axis values run from -32768 to 32767, so the lowest one divides to just past -1; the clamp
// brings it back to exactly -1.
float Axis(Sint16 value) {
  return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

// Returns false and leaves out unset for a button without an entry here, so test the result before
// reading out.
bool ButtonFor(Uint8 sdlButton, GamepadButton& out) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      out = GamepadButton::South;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = GamepadButton::East;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = GamepadButton::West;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = GamepadButton::North;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = GamepadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = GamepadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = GamepadButton::Start;
      return true;
    default:
      return false;
  }
}

}  // namespace

void SdlInput::Closer::operator()(_SDL_GameController* controller) const {
  SDL_GameControllerClose(controller);
}

SdlInput::SdlInput() {
  // SDL counts subsystem starts, so controllers_ also records that the destructor owes one
  // matching quit.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    controllers_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenDevice(i);
  } else {
    Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
  }
  // The handler holds a raw this, so it must be removed before the object goes.
  handler_ = EventPump::AddHandler([this](const SDL_Event& e) { Handle(e); });
}

SdlInput::~SdlInput() {
  EventPump::RemoveHandler(handler_);
  while (!open_.empty()) Close(open_.back().instanceId);
  // Comes last because the controllers closed above need the subsystem still running.
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The pointer leads into open_ and is good only until a controller is added to or erased from the
// list.
SdlInput::Open* SdlInput::Find(int instanceId) {
  for (Open& o : open_)
    if (o.instanceId == instanceId) return &o;
  return nullptr;
}

// A device index is only a position in SDL's present list and can shift as devices come and go, so
// the instance id is what gets stored and compared.
void SdlInput::OpenDevice(int deviceIndex) {
  if (!controllers_ || !SDL_IsGameController(deviceIndex)) return;
  int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || Find(id)) return;  // SDL also announces the ones present at start
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (c == nullptr) {
    Log::Warning(std::string("Cannot open a game controller: ") + SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(c);
  // The entry owns the controller from here on: erasing it runs Closer.
  open_.push_back({id, std::unique_ptr<_SDL_GameController, Closer>(c)});
  GenericGamepad::ConnectController(id, name ? name : "Game controller");
}

// The id is passed by value, so it outlives the entry it was read from when the destructor closes
// open_.back().
void SdlInput::Close(int instanceId) {
  GenericGamepad::DisconnectController(instanceId);
  std::erase_if(open_, [instanceId](const Open& o) { return o.instanceId == instanceId; });
}

void SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here which is a device index; in the removal, axis and button events it is an instance id.
      OpenDevice(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (Find(e.cdevice.which)) Close(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Open* o = Find(e.caxis.which)) {
        // An event carries one axis, so the entry remembers the other and both are sent: with
        // stickX at 0.5, a y event of 32767 sends {0.5, -1}.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
            e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? o->stickX : o->stickY) = Axis(e.caxis.value);
          GenericGamepad::SetControllerStick(o->instanceId,
                                             {o->stickX, -o->stickY});  // SDL: +y down
        } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
          GenericGamepad::SetControllerTrigger(o->instanceId, Axis(e.caxis.value));
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      if (Find(e.cbutton.which) && ButtonFor(e.cbutton.button, b))
        GenericGamepad::SetControllerButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_KEYDOWN:
      // A held key sends repeated down events; only the first is passed on.
      if (e.key.repeat == 0) Keyboard::SetKey(KeyFromScancode(e.key.keysym.scancode), true);
      break;
    case SDL_KEYUP:
      Keyboard::SetKey(KeyFromScancode(e.key.keysym.scancode), false);
      break;
    case SDL_WINDOWEVENT:
      // A key let go while another window has the focus may not be reported here, so held keys are
      // released now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Keyboard::ReleaseAll();
      break;
    default:
      break;
  }
}

Key SdlInput::KeyFromScancode(int scancode) {
  // The offset relies on Key::A to Key::Z being consecutive, as SDL's letters are: SDL_SCANCODE_C
  // gives the value two past Key::A.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  // SDL places 0 after 9, so 0 has its own case below.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (scancode - SDL_SCANCODE_1));
  switch (scancode) {
    case SDL_SCANCODE_0:
      return Key::Alpha0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_UP:
      return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
      return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
      return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return Key::RightArrow;
    default:
      return Key::Unknown;
  }
}

}  // namespace platform

/*
 * Merges controllers, on-screen sources and the keyboard pad into one stick, one button set and a
 * press counter per button. Calls that change a source's input store it in the shared state behind
 * S() and then run Recompute(), which rebuilds the merged fields from all sources; the getters
 * only read that result. Nothing here takes a lock, so callers have to stay on one thread.
 */
#include "platform/input/GenericGamepad.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardPad.h"

namespace platform {
namespace {

using Buttons = std::bitset<kGamepadButtonCount>;

struct Controller {
  int id = 0;
  std::string name;
  // Kept before the dead zone, so that SetDeadZone() can apply new limits to a stick that has not
  // moved.
  Vector2 rawStick;
  Buttons buttons;
};

struct VirtualSource {
  int id = 0;
  Vector2 stick;
  Buttons buttons;
};

struct GamepadState {
  std::vector<Controller> controllers;  // in connection order
  std::vector<VirtualSource> virtuals;  // in order of first use
  KeyboardPad::State keyboard;
  float deadZoneMin = GenericGamepad::kDefaultDeadZoneMin;
  float deadZoneMax = GenericGamepad::kDefaultDeadZoneMax;
  // Merged.
  Vector2 stick;
  // Also serves as the previous state when Recompute() looks for buttons that have just gone down.
  Buttons buttons;
  std::array<std::uint64_t, kGamepadButtonCount> presses{};
  bool keyboardDriving = false;
};

GamepadState& S() {
  static GamepadState s;
  return s;
}

Controller* FindController(int id) {
  for (Controller& c : S().controllers)
    if (c.id == id) return &c;
  return nullptr;
}

// Adds the source on first use. The reference holds only until the list changes, so callers use it
// at once.
VirtualSource& Virtual(int id) {
  for (VirtualSource& v : S().virtuals)
    if (v.id == id) return v;
  S().virtuals.push_back({id, {}, {}});
  return S().virtuals.back();
}

std::size_t Bit(GamepadButton b) {
  return static_cast<std::size_t>(b);
}

struct ControlName {
  std::string_view name;
  GamepadControl control;
};
// For the stick entry the button value is only a filler; isStick decides which one is read.
constexpr std::array<ControlName, 9> kControls{{
    {"leftStick", {true, GamepadButton::South}},
    {"buttonSouth", {false, GamepadButton::South}},
    {"buttonEast", {false, GamepadButton::East}},
    {"buttonWest", {false, GamepadButton::West}},
    {"buttonNorth", {false, GamepadButton::North}},
    {"leftShoulder", {false, GamepadButton::LeftShoulder}},
    {"rightShoulder", {false, GamepadButton::RightShoulder}},
    {"rightTrigger", {false, GamepadButton::RightTrigger}},
    {"start", {false, GamepadButton::Start}},
}};

constexpr std::string_view kLayout = "Gamepad";

}  // namespace

Vector2 GenericGamepad::leftStick() {
  return S().stick;
}

bool GenericGamepad::IsPressed(GamepadButton button) {
  return S().buttons.test(Bit(button));
}

std::uint64_t GenericGamepad::PressCount(GamepadButton button) {
  return S().presses[Bit(button)];
}

void GenericGamepad::ConnectController(int id, std::string name) {
  InputSystem::EnsureAttached();
  // A second connect with the same id keeps the existing entry, with its name and held input.
  if (FindController(id)) return;
  S().controllers.push_back({id, std::move(name), {}, {}});
}

// Whatever the controller held is let go, unless another source holds the same button.
void GenericGamepad::DisconnectController(int id) {
  std::erase_if(S().controllers, [id](const Controller& c) { return c.id == id; });
  Recompute();
}

void GenericGamepad::SetControllerStick(int id, Vector2 raw) {
  if (Controller* c = FindController(id)) {
    c->rawStick = raw;
    Recompute();
  }
}

void GenericGamepad::SetControllerButton(int id, GamepadButton button, bool down) {
  if (Controller* c = FindController(id)) {
    c->buttons.set(Bit(button), down);
    Recompute();
  }
}

// Two thresholds keep a trigger resting near one value from flickering: 0.5 presses, 0.45 then
// stays held, 0.39 releases, and 0.45 after that stays released.
void GenericGamepad::SetControllerTrigger(int id, float value) {
  Controller* c = FindController(id);
  if (!c) return;
  bool held = c->buttons.test(Bit(GamepadButton::RightTrigger));
  if (!held && value >= kTriggerPressPoint) held = true;
  if (held && value < kTriggerReleasePoint) held = false;
  c->buttons.set(Bit(GamepadButton::RightTrigger), held);
  Recompute();
}

int GenericGamepad::joystickCount() {
  return static_cast<int>(S().controllers.size());
}

std::vector<std::string> GenericGamepad::GetJoystickNames() {
  std::vector<std::string> names;
  for (const Controller& c : S().controllers) names.push_back(c.name);
  return names;
}

void GenericGamepad::SetVirtualStick(int id, Vector2 value) {
  InputSystem::EnsureAttached();
  Virtual(id).stick = value;
  Recompute();
}

void GenericGamepad::SetVirtualButton(int id, GamepadButton button, bool down) {
  InputSystem::EnsureAttached();
  Virtual(id).buttons.set(Bit(button), down);
  Recompute();
}

void GenericGamepad::RemoveVirtual(int id) {
  std::erase_if(S().virtuals, [id](const VirtualSource& v) { return v.id == id; });
  Recompute();
}

void GenericGamepad::RefreshKeyboardPad() {
  // A copy, because the next line overwrites the state it is compared with.
  const KeyboardPad::State before = S().keyboard;
  S().keyboard = KeyboardPad::Read();
  // Only keys that were up before count: going from South to South and East leaves East. Letting
  // go of buttons, or a stick returning to zero, does not make the keyboard the driver.
  const bool newButton = (S().keyboard.buttons & ~before.buttons).any();
  const bool newStick = S().keyboard.stick != before.stick && S().keyboard.stick != Vector2{};
  if (newButton || newStick) S().keyboardDriving = true;
  Recompute();
}

bool GenericGamepad::keyboardDriving() {
  return S().keyboardDriving;
}

void GenericGamepad::NoteFieldPress() {
  S().keyboardDriving = false;
}

void GenericGamepad::SetDeadZone(float min, float max) {
  S().deadZoneMin = std::max(0.0f, min);
  // The upper limit is kept above the lower one because ApplyDeadZone() divides by their
  // difference.
  S().deadZoneMax = std::max(S().deadZoneMin + 0.001f, max);
  Recompute();
}

Vector2 GenericGamepad::ApplyDeadZone(Vector2 raw) {
  float m = raw.magnitude();
  // Written as a negation so that a NaN magnitude also reads as rest. Past this line m is above
  // zero, so the division by it below is defined.
  if (!(m > S().deadZoneMin)) return {};
  // With the defaults a raw (0.525, 0) gives (0.525 - 0.125) / 0.8 = 0.5, so the result is (0.5,
  // 0). The direction is kept and the length stops at 1.
  float scaled = std::min((m - S().deadZoneMin) / (S().deadZoneMax - S().deadZoneMin), 1.0f);
  return raw * (scaled / m);
}

const InputDevice& GenericGamepad::device() {
  static const InputDevice d{1, "GenericGamepad", std::string(kLayout)};
  return d;
}

std::optional<GamepadControl> GenericGamepad::FindControl(std::string_view path) {
  // "<Gamepad>/control"
  if (path.size() < kLayout.size() + 3 || path.front() != '<') return std::nullopt;
  if (path.substr(1, kLayout.size()) != kLayout) return std::nullopt;
  // Starts at the closing bracket: "<Gamepad>/start" leaves ">/start" here and "start" once the
  // prefix is removed.
  std::string_view rest = path.substr(kLayout.size() + 1);
  if (rest.substr(0, 2) != ">/") return std::nullopt;
  rest.remove_prefix(2);
  for (const ControlName& c : kControls)
    if (c.name == rest) return c.control;
  return std::nullopt;
}

void GenericGamepad::Reset() {
  auto presses = S().presses;  // press counts only grow: actions compare against them
  S() = GamepadState{};
  S().presses = presses;
  // The merged buttons were just cleared, so a key that is still held counts as one more press in
  // the Recompute() below.
  S().keyboard = KeyboardPad::Read();
  Recompute();
}

void GenericGamepad::Recompute() {
  GamepadState& s = S();
  // The largest deflection wins; on a tie the earlier source (controllers, on-screen, keys).
  Vector2 stick;
  float best = 0;
  auto offer = [&](Vector2 v) {
    float m = v.sqrMagnitude();
    if (m > best) {
      best = m;
      stick = v;
    }
  };
  Buttons buttons;
  for (const Controller& c : s.controllers) {
    offer(ApplyDeadZone(c.rawStick));
    buttons |= c.buttons;
  }
  for (const VirtualSource& v : s.virtuals) {
    offer(ApplyDeadZone(v.stick));
    buttons |= v.buttons;
  }
  // The keyboard stick is offered as it is, without the dead zone the analog sources go through.
  offer(s.keyboard.stick);
  buttons |= s.keyboard.buttons;

  // Must run before s.buttons is replaced. Only the merged button's change from up to down counts,
  // so a second source pressing a button that is already held adds nothing.
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i)
    if (buttons.test(i) && !s.buttons.test(i)) ++s.presses[i];
  s.stick = stick;
  s.buttons = buttons;
}

}  // namespace platform

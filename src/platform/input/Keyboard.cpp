#include "platform/input/Keyboard.h"

#include <array>
#include <cstdint>

#include "platform/input/GenericGamepad.h"
#include "platform/input/InputSystem.h"

namespace platform {
namespace {

struct KeyboardState {
  std::array<bool, kKeyCount> down{};
  std::array<std::uint32_t, kKeyCount> presses{};
  std::array<std::uint32_t, kKeyCount> pressesAtFrameEnd{};
};

KeyboardState& S() {
  static KeyboardState s;
  return s;
}

std::size_t Index(Key key) {
  auto i = static_cast<std::size_t>(key);
  return i < kKeyCount ? i : 0;
}

}  // namespace

bool Keyboard::GetKey(Key key) {
  return key != Key::Unknown && S().down[Index(key)];
}

bool Keyboard::GetKeyDown(Key key) {
  InputSystem::EnsureAttached();
  std::size_t i = Index(key);
  return key != Key::Unknown && S().presses[i] != S().pressesAtFrameEnd[i];
}

void Keyboard::SetKey(Key key, bool down) {
  if (key == Key::Unknown || key == Key::Count) return;
  InputSystem::EnsureAttached();
  std::size_t i = Index(key);
  if (S().down[i] == down) return;
  S().down[i] = down;
  if (down) ++S().presses[i];
  GenericGamepad::RefreshKeyboardPad();
}

void Keyboard::ReleaseAll() {
  S().down.fill(false);
  GenericGamepad::RefreshKeyboardPad();
}

void Keyboard::EndFrame() {
  S().pressesAtFrameEnd = S().presses;
}

void Keyboard::Reset() {
  S() = KeyboardState{};
  GenericGamepad::RefreshKeyboardPad();
}

}  // namespace platform

/*
 * Holds the game's view of each key and refreshes the keyboard pad when that view changes. SetKey
 * feeds it, and a swallowed mark hides a key until its release arrives. Presses are counted, and
 * EndFrame copies the counts, so GetKeyDown is a comparison of the two.
 */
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
  std::array<bool, kKeyCount> swallowed{};  // down for the text field, up for the game
  bool textEntry = false;
};

KeyboardState& S() {
  static KeyboardState s;
  return s;
}

std::size_t Index(Key key) {
  auto i = static_cast<std::size_t>(key);
  // Values out of range share slot 0, which belongs to Key::Unknown and is never set down.
  return i < kKeyCount ? i : 0;
}

}  // namespace

bool Keyboard::GetKey(Key key) {
  return key != Key::Unknown && S().down[Index(key)];
}

bool Keyboard::GetKeyDown(Key key) {
  InputSystem::EnsureAttached();
  std::size_t i = Index(key);
  // Comparing counts rather than the held state still reports a key that went down and up within
  // one frame.
  return key != Key::Unknown && S().presses[i] != S().pressesAtFrameEnd[i];
}

void Keyboard::SetKey(Key key, bool down) {
  if (key == Key::Unknown || key == Key::Count) return;
  InputSystem::EnsureAttached();
  std::size_t i = Index(key);
  // Tested before text entry, so the release clears the mark even while typing goes on. The game
  // already sees the key as up, so nothing is passed on.
  if (S().swallowed[i]) {
    if (!down) S().swallowed[i] = false;
    return;
  }
  if (down && S().textEntry) {
    S().swallowed[i] = true;
    return;
  }
  if (S().down[i] == down) return;
  S().down[i] = down;
  if (down) ++S().presses[i];
  GenericGamepad::RefreshKeyboardPad();
}

void Keyboard::ReleaseAll() {
  S().down.fill(false);
  GenericGamepad::RefreshKeyboardPad();
}

void Keyboard::SetTextEntry(bool on) {
  if (S().textEntry == on) return;
  S().textEntry = on;
  if (!on) return;
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (!S().down[i]) continue;
    S().down[i] = false;
    S().swallowed[i] = true;
  }
  GenericGamepad::RefreshKeyboardPad();
}

bool Keyboard::textEntry() {
  return S().textEntry;
}

void Keyboard::SwallowUntilReleased(Key key) {
  if (key == Key::Unknown || key == Key::Count) return;
  std::size_t i = Index(key);
  if (S().down[i]) {
    S().down[i] = false;
    GenericGamepad::RefreshKeyboardPad();
  }
  S().swallowed[i] = true;
}

void Keyboard::EndFrame() {
  S().pressesAtFrameEnd = S().presses;
}

void Keyboard::Reset() {
  // Counts and their frame-end copy return to zero together, so no key reads as just pressed.
  S() = KeyboardState{};
  GenericGamepad::RefreshKeyboardPad();
}

}  // namespace platform

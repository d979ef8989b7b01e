#include "platform/input/KeyboardPad.h"

#include <array>

namespace platform {
namespace {

// Left hand on the keys, right hand on the arrows (or the left hand on WASD with the thumb on
// Space and the little finger on Shift). L is left free: the seismic charge reads it.
constexpr std::array<KeyboardPad::ButtonKey, 9> kButtonKeys{{
    {Key::LeftShift, GamepadButton::South},       // thrust
    {Key::Space, GamepadButton::West},            // fire
    {Key::E, GamepadButton::East},                // hyperspace
    {Key::Q, GamepadButton::North},               // singularity
    {Key::Alpha1, GamepadButton::LeftShoulder},   // magnet
    {Key::Alpha2, GamepadButton::RightShoulder},  // shield
    {Key::Alpha3, GamepadButton::RightTrigger},   // seismic charge
    {Key::Escape, GamepadButton::Start},          // pause
    {Key::P, GamepadButton::Start},
}};

bool Any(Key a, Key b) {
  return Keyboard::GetKey(a) || Keyboard::GetKey(b);
}

}  // namespace

std::span<const KeyboardPad::ButtonKey> KeyboardPad::buttonKeys() {
  return kButtonKeys;
}

KeyboardPad::State KeyboardPad::Read() {
  State s;
  float x =
      (Any(Key::RightArrow, Key::D) ? 1.0f : 0.0f) - (Any(Key::LeftArrow, Key::A) ? 1.0f : 0.0f);
  float y = (Any(Key::UpArrow, Key::W) ? 1.0f : 0.0f) - (Any(Key::DownArrow, Key::S) ? 1.0f : 0.0f);
  s.stick = Vector2{x, y}.normalized();
  for (const ButtonKey& bk : kButtonKeys)
    if (Keyboard::GetKey(bk.key)) s.buttons.set(static_cast<std::size_t>(bk.button));
  return s;
}

}  // namespace platform

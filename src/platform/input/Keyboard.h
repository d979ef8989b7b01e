#pragma once

#include <cstddef>

namespace platform {

// Keys by their position on a US layout, so WASD stays under the left hand on any layout.
// clang-format off
enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M,
  N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Count,
};
// clang-format on
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Key polling for the few places that read keys directly, and the state the keyboard pad reads.
// "Down this frame" means the key went down since the end of the previous frame.
class Keyboard {
 public:
  [[nodiscard]] static bool GetKey(Key key);
  [[nodiscard]] static bool GetKeyDown(Key key);

  // Device feed (the SDL bridge, tests). Repeats of a held key are not presses.
  static void SetKey(Key key, bool down);
  // Lets go of every key (the window lost focus and will not see the releases).
  static void ReleaseAll();
  // While a text field takes the keys, the game does not see them: turning this on lets go of
  // every held key, and a key that goes down meanwhile stays up for the game until it is
  // released, also when the typing ends first (the Escape or Enter that ends it).
  static void SetTextEntry(bool on);
  [[nodiscard]] static bool textEntry();
  // Keeps one key from the game until it is released (a key the text field has used).
  static void SwallowUntilReleased(Key key);
  // Closes the frame's "went down" window; the input system calls it at the end of each frame.
  static void EndFrame();
  static void Reset();
};

}  // namespace platform

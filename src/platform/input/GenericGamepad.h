#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputTypes.h"

namespace platform {

// A control of the generic gamepad that a binding path names: the left stick or one button.
struct GamepadControl {
  bool isStick = false;
  GamepadButton button = GamepadButton::South;
};

// The one gamepad the game's bindings read: every connected game controller, the on-screen
// stick and buttons and the desktop keyboard pad merged into a single state. Buttons are OR'ed
// over the sources; the stick is the source with the largest deflection after each analog
// source's radial dead zone, so a released stick reads exactly (0, 0).
class GenericGamepad {
 public:
  static constexpr float kDefaultDeadZoneMin = 0.125f;
  static constexpr float kDefaultDeadZoneMax = 0.925f;
  // An analog trigger counts as pressed from this value and released below the release point.
  static constexpr float kTriggerPressPoint = 0.5f;
  static constexpr float kTriggerReleasePoint = 0.4f;

  // The merged state.
  [[nodiscard]] static Vector2 leftStick();
  [[nodiscard]] static bool IsPressed(GamepadButton button);
  // How often the merged button went down since start-up, so a press and release between two
  // looks is still seen.
  [[nodiscard]] static std::uint64_t PressCount(GamepadButton button);

  // Game controllers, keyed by the platform's instance id.
  static void ConnectController(int id, std::string name);
  static void DisconnectController(int id);
  // Raw stick in -1..1 with +y up, before the dead zone.
  static void SetControllerStick(int id, Vector2 raw);
  static void SetControllerButton(int id, GamepadButton button, bool down);
  // Analog right trigger 0..1; it drives the RightTrigger button through the press points.
  static void SetControllerTrigger(int id, float value);
  // The connected game controllers (not the on-screen controls, not the keyboard).
  [[nodiscard]] static int joystickCount();
  [[nodiscard]] static std::vector<std::string> GetJoystickNames();

  // Software sources: the on-screen stick and buttons, one id per widget.
  static void SetVirtualStick(int id, Vector2 value);
  static void SetVirtualButton(int id, GamepadButton button, bool down);
  // A widget that goes away lets go of everything it held.
  static void RemoveVirtual(int id);

  // Re-reads the keyboard pad; the keyboard calls this on every key change.
  static void RefreshKeyboardPad();

  // Whether the keyboard drives the game: set by any press of a keyboard-pad key, cleared by a
  // touch or mouse press on the field (off every control). The on-screen controls' layout
  // treats a driving keyboard as a connected controller. Kept across scene loads.
  [[nodiscard]] static bool keyboardDriving();
  // The interface reports a pointer press that reached no control.
  static void NoteFieldPress();

  // Radial dead zone: magnitudes up to min read 0, from max read 1, linear between.
  static void SetDeadZone(float min, float max);
  [[nodiscard]] static Vector2 ApplyDeadZone(Vector2 raw);

  // The device identity bindings and device lists refer to.
  [[nodiscard]] static const InputDevice& device();
  // The control a path such as "<Gamepad>/leftStick" names, if any.
  [[nodiscard]] static std::optional<GamepadControl> FindControl(std::string_view path);

  // Forgets every source and the dead-zone setting (tests).
  static void Reset();

 private:
  static void Recompute();
};

}  // namespace platform

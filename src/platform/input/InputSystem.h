#pragma once

#include <memory>

namespace platform {

class InputActionMap;
class InputActionAsset;

// Runs the action maps: in the engine's input-actions phase every enabled map compares its
// actions' controls with what it saw last and raises their phase callbacks; at the end of the
// frame the keyboard's "went down this frame" window closes. It hooks itself into the current
// engine the first time anything uses input, and again for each new engine.
class InputSystem {
 public:
  // The input-actions phase (also callable by hand where no engine runs).
  static void Update();
  static void EndFrame();
  // Hooks the two phases into the current engine unless they are already there.
  static void EnsureAttached();
  // Destroys an asset, or, while phase callbacks are being raised, right after them.
  static void DestroyAsset(std::unique_ptr<InputActionAsset> asset);
  [[nodiscard]] static int enabledMapCount();

 private:
  friend class InputActionMap;
  static void Register(InputActionMap* map);
  static void Unregister(InputActionMap* map);
};

}  // namespace platform

#pragma once

#include <memory>
#include <vector>

#include "platform/input/Keyboard.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

// Feeds SDL's game controllers and keyboard into the input devices: opens every game controller
// as it is plugged in (and those present at start), closes it when it goes, and turns controller
// and key events from the event pump into GenericGamepad and Keyboard state. The app keeps one
// for as long as its window is open.
class SdlInput {
 public:
  SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();

  // False when SDL's game-controller subsystem could not start (keys still work).
  [[nodiscard]] bool controllersAvailable() const { return controllers_; }
  [[nodiscard]] int openControllerCount() const { return static_cast<int>(open_.size()); }

  void Handle(const SDL_Event& event);
  // The key at an SDL scancode's position, Key::Unknown for the keys the game does not name.
  [[nodiscard]] static Key KeyFromScancode(int scancode);

 private:
  struct Closer {
    void operator()(_SDL_GameController* controller) const;
  };
  struct Open {
    int instanceId;
    std::unique_ptr<_SDL_GameController, Closer> controller;
    float stickX = 0, stickY = 0;
  };

  void OpenDevice(int deviceIndex);
  void Close(int instanceId);
  Open* Find(int instanceId);

  bool controllers_ = false;
  int handler_ = 0;
  std::vector<Open> open_;
};

}  // namespace platform

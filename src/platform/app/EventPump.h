#pragma once

#include <functional>
#include <vector>

union SDL_Event;

namespace platform {

// Drains SDL's event queue once per frame (the platform-events phase) and hands every event to
// the services that listen: input devices, the interface pointer, the window.
class EventPump {
 public:
  using Handler = std::function<void(const SDL_Event&)>;

  static int AddHandler(Handler handler);
  static void RemoveHandler(int id);
  // Polls SDL and dispatches; also the place tests feed synthetic events through.
  static void Pump();
  static void Dispatch(const SDL_Event& event);
  [[nodiscard]] static bool quitRequested();
  static void ClearQuit();
};

}  // namespace platform

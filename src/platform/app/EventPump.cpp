/*
 * Keeps one process-wide list of handlers and passes each SDL event to them in list order, and
 * latches a quit request until ClearQuit.
 */
#include "platform/app/EventPump.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/internal/Guard.h"

namespace platform {
namespace {
struct Entry {
  int id;
  EventPump::Handler fn;
};
struct PumpState {
  std::vector<Entry> handlers;
  int nextId = 0;
  bool quit = false;
};
PumpState& S() {
  // Built on first use, so a handler can be added even during static initialisation.
  static PumpState s;
  return s;
}
}  // namespace

int EventPump::AddHandler(Handler handler) {
  // Ids start at 1 and are not reused after a removal.
  S().handlers.push_back({++S().nextId, std::move(handler)});
  return S().nextId;
}

void EventPump::RemoveHandler(int id) {
  std::erase_if(S().handlers, [id](const Entry& e) { return e.id == id; });
}

void EventPump::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Dispatch(e);
}

void EventPump::Dispatch(const SDL_Event& event) {
  // The handlers below still get the quit event.
  if (event.type == SDL_QUIT) S().quit = true;
  for (size_t i = 0; i < S().handlers.size(); ++i)
    RunGuarded("event handler", [&] { S().handlers[i].fn(event); });
}

bool EventPump::quitRequested() {
  return S().quit;
}
void EventPump::ClearQuit() {
  S().quit = false;
}

}  // namespace platform

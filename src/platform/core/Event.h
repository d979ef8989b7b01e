#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"

namespace platform {

using ListenerId = std::uint64_t;

// A list of callables wired in the scene (button clicks, value changes, scene events). Each
// listener runs inside the guard, so one failing listener does not stop the others. Listeners
// added while the event is being raised wait for the next raise.
template <class... Args>
class Event {
 public:
  ListenerId AddListener(std::function<void(Args...)> fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (auto& l : snapshot) {
      if (!Contains(l.id)) continue;  // removed by an earlier listener
      RunGuarded("event listener", [&] { l.fn(args...); });
    }
  }

 private:
  struct Listener {
    ListenerId id;
    std::function<void(Args...)> fn;
  };
  bool Contains(ListenerId id) const {
    for (const auto& l : listeners_)
      if (l.id == id) return true;
    return false;
  }
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/internal/Guard.h"

namespace platform {

using ListenerId = std::uint64_t;

// A list of callables wired in the scene (button clicks, value changes, scene events). Each
// listener runs inside the guard, so one failing listener does not stop the others. Listeners
// added while the event is being raised wait for the next raise.
template <class... Args>
class Event {
 public:
  Event() = default;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  // A copy carries the same listeners (scene data copied along with its records).
  Event(const Event& other) : nextId_(other.nextId_) {
    for (const auto& l : other.listeners_)
      if (l->id != 0) listeners_.push_back(std::make_unique<Listener>(*l));
  }
  Event& operator=(const Event& other) {
    if (this != &other) *this = Event(other);
    return *this;
  }

  ListenerId AddListener(std::function<void(Args...)> fn) {
    listeners_.push_back(std::make_unique<Listener>(Listener{++nextId_, std::move(fn)}));
    return nextId_;
  }
  void RemoveListener(ListenerId id) {
    for (auto& l : listeners_)
      if (l->id == id) l->id = 0;  // dropped now, erased once no raise is running
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l->id = 0;
    Compact();
  }
  [[nodiscard]] std::size_t listenerCount() const {
    std::size_t n = 0;
    for (const auto& l : listeners_) n += l->id != 0;
    return n;
  }

  // Raises the event in place, without allocating. Each listener lives in its own box, so one
  // added meanwhile (it waits for the next raise) never moves the one that is running.
  void Invoke(Args... args) {
    const std::size_t count = listeners_.size();
    if (count == 0) return;
    ++raising_;
    for (std::size_t i = 0; i < count; ++i) {
      Listener& l = *listeners_[i];
      if (l.id == 0) continue;  // removed by an earlier listener
      RunGuarded("event listener", [&] { l.fn(args...); });
    }
    --raising_;
    Compact();
  }

 private:
  struct Listener {
    ListenerId id;
    std::function<void(Args...)> fn;
  };
  void Compact() {
    if (raising_ == 0) std::erase_if(listeners_, [](const auto& l) { return l->id == 0; });
  }
  std::vector<std::unique_ptr<Listener>> listeners_;
  ListenerId nextId_ = 0;
  int raising_ = 0;
};

}  // namespace platform

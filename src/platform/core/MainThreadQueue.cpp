/*
 * Hands callables from any thread to the one that calls Drain, in the order posted.
 */
#include "platform/core/MainThreadQueue.h"

#include "platform/core/internal/Guard.h"

namespace platform {

void MainThreadQueue::Post(LifeToken owner, std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  items_.push_back({std::move(owner), std::move(fn)});
}

void MainThreadQueue::Drain() {
  {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return;
    // Swapping lets the callables run without the lock, so one that calls Post does not deadlock
    // and its item waits in items_.
    running_.swap(items_);
  }
  for (auto& item : running_) {
    if (!item.owner.alive()) continue;  // its component died: drop the completion
    RunGuarded("completion", item.fn);
  }
  running_.clear();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace platform

#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/LifeToken.h"

namespace platform {

// Completions of backend, web and service requests. Anything posted runs on the main thread in
// the next frame's queue phase, and only if the posting component is still alive.
class MainThreadQueue {
 public:
  // Thread safe.
  void Post(LifeToken owner, std::function<void()> fn);
  // Runs what was posted before this call; what those post runs next time.
  void Drain();
  [[nodiscard]] size_t pending() const;

 private:
  struct Item {
    LifeToken owner;
    std::function<void()> fn;
  };
  mutable std::mutex mutex_;
  std::vector<Item> items_;
  std::vector<Item> running_;
};

}  // namespace platform

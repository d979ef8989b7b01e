#include "platform/app/FrameClock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {
std::uint64_t NowNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}
}  // namespace

FrameClock::FrameClock() : last_(NowNs()) {}

double FrameClock::Lap() {
  std::uint64_t now = NowNs();
  double dt = static_cast<double>(now - last_) * 1e-9;
  last_ = now;
  return dt;
}

void FrameClock::WaitUntilFrameEnd(double seconds) const {
  const std::uint64_t end = last_ + static_cast<std::uint64_t>(seconds * 1e9);
  // Sleep most of the way, then spin the last stretch for an even cadence.
  for (;;) {
    std::uint64_t now = NowNs();
    if (now >= end) return;
    std::uint64_t left = end - now;
    if (left > 2'000'000)
      std::this_thread::sleep_for(std::chrono::nanoseconds(left - 1'500'000));
    else
      std::this_thread::yield();
  }
}

std::uint64_t FrameClock::EntropySeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace platform

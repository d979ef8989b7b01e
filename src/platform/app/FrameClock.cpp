#include "platform/app/FrameClock.h"

#include <time.h>

#include <cerrno>

#include <chrono>
#include <thread>

namespace platform {
namespace {

#if defined(CLOCK_MONOTONIC) && defined(TIMER_ABSTIME) && !defined(__APPLE__)
constexpr bool kAbsoluteSleep = true;
#else
constexpr bool kAbsoluteSleep = false;
#endif

// The sleep ends at most this early; the rest is waited out in a short yield loop.
constexpr std::uint64_t kSpinNs = 30'000;

std::uint64_t NowNs() {
  if constexpr (kAbsoluteSleep) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(ts.tv_nsec);
  }
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// Sleeps until the monotonic clock reads `deadline` (ns), or about then.
void SleepUntil(std::uint64_t deadline) {
  if constexpr (kAbsoluteSleep) {
    const timespec at{static_cast<time_t>(deadline / 1'000'000'000u),
                      static_cast<long>(deadline % 1'000'000'000u)};
    // Signals cut the sleep short; it goes on to the same deadline.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
  } else {
    const std::uint64_t now = NowNs();
    if (deadline > now) std::this_thread::sleep_for(std::chrono::nanoseconds(deadline - now));
  }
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
  if (NowNs() + kSpinNs < end) SleepUntil(end - kSpinNs);
  while (NowNs() < end) std::this_thread::yield();
}

std::uint64_t FrameClock::EntropySeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace platform

#pragma once

#include <cstdint>

namespace platform {

// Real time for the frame loop (never read by game code, which uses Time).
class FrameClock {
 public:
  FrameClock();
  // Seconds since the previous call (the first call: since construction).
  double Lap();
  // Sleeps until `seconds` have passed since the last Lap, for loops without vsync: one sleep
  // to an absolute deadline, then at most a few tens of microseconds of yielding.
  void WaitUntilFrameEnd(double seconds) const;
  static std::uint64_t EntropySeed();

 private:
  std::uint64_t last_;
};

}  // namespace platform

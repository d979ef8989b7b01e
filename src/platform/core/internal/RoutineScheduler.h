#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Component;

// Owns every started routine, resumes them in start order in the routine phase, and ends them
// when their owner stops them or goes away.
class RoutineScheduler {
 public:
  RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineRecord& record);
  void ResumePhase();
  [[nodiscard]] size_t liveCount() const;

  // The record of the routine whose code is running right now (for the wait awaiters).
  static void NoteWait(RoutineRecord* record, WaitKind kind, double length);

 private:
  void Resume(RoutineRecord& r);
  void Finish(RoutineRecord& r);

  // Both lists are reserved for a busy field up front, so a burst of new routines (a wave, a
  // death) does not grow them in the middle of a frame.
  static constexpr std::size_t kReservedRecords = 256;
  std::vector<std::unique_ptr<RoutineRecord>> records_;
  std::vector<std::unique_ptr<RoutineRecord>> spare_;
  std::uint64_t nextId_ = 0;
};

}  // namespace platform

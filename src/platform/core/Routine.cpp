/*
 * Runs routines as chains of coroutines, each chain with one record that tells what it waits for.
 * Start resumes a new chain at once; an awaitable notes its wait in the record and control returns
 * to Resume; ResumePhase later picks the chains whose wait is over. Awaiting a nested routine
 * moves the record's current handle down to the child, and the child's end moves it back up.
 * Records outlive their coroutine until ResumePhase recycles them, so finished must be checked
 * before the handles are used.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/internal/Guard.h"
#include "platform/core/internal/RoutineScheduler.h"

namespace platform {

namespace {

// Free lists of coroutine frames by size class (64-byte steps up to 4 KiB); larger frames go
// straight to the heap. Routines live on the main thread; each thread keeps its own lists.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;

// The link is written into the freed frame's own memory, so a free list needs no storage besides
// its heads.
struct FreeFrame {
  FreeFrame* next;
};

struct FramePool {
  FreeFrame* heads[kFrameClasses] = {};
  ~FramePool() {
    for (FreeFrame*& head : heads) {
      while (head) {
        FreeFrame* next = head->next;
        ::operator delete(static_cast<void*>(head));
        head = next;
      }
    }
  }
};

FramePool& Frames() {
  thread_local FramePool pool;
  return pool;
}

// Rounds up to whole steps, counted from 0: 1 to 64 bytes give class 0, 65 gives 1, 4096 gives 63,
// and 4097 gives 64, which is past the pooled classes.
std::size_t FrameClass(std::size_t size) {
  return (size + kFrameStep - 1) / kFrameStep - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t k = FrameClass(size);
  if (k >= kFrameClasses) return ::operator new(size);
  FreeFrame*& head = Frames().heads[k];
  if (head) {
    FreeFrame* frame = head;
    head = frame->next;
    return frame;
  }
  // Allocates the full class size, not the requested one, because any frame of the class may reuse
  // the block: 100 bytes are class 1 and take 128.
  return ::operator new((k + 1) * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  // The class must come out as it did in operator new, or a block would join a list whose frames
  // can be larger than it.
  const std::size_t k = FrameClass(size);
  if (k >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = Frames().heads[k];
  Frames().heads[k] = f;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    // The awaiting routine goes on without a pass through Resume, so current has to move here;
    // otherwise the next resume would hit the child that has ended.
    if (p.record) p.record->current = p.continuation;
    return p.continuation;
  }
  // A root has nobody to continue. Control falls back to Resume, which sees root.done() and
  // finishes the record.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  auto& child = h_.promise();
  // The child shares the record of its chain, so a wait at any depth is noted where ResumePhase
  // looks for it.
  child.record = awaiting.promise().record;
  child.continuation = awaiting;
  if (child.record) child.record->current = h_;
  return h_;
}

void Routine::await_resume() {
  // An error climbs one awaiting routine at a time; if none catches it, it ends up in the root's
  // promise and Finish logs it.
  if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

void NextFrame::await_suspend(Routine::Handle h) noexcept {
  RoutineScheduler::NoteWait(h.promise().record, WaitKind::NextFrame, 0);
}
void Seconds::await_suspend(Routine::Handle h) noexcept {
  RoutineScheduler::NoteWait(h.promise().record, WaitKind::Seconds, t);
}
void RealSeconds::await_suspend(Routine::Handle h) noexcept {
  RoutineScheduler::NoteWait(h.promise().record, WaitKind::RealSeconds, t);
}

void RoutineScheduler::NoteWait(RoutineRecord* r, WaitKind kind, double length) {
  if (!r) return;
  r->wait = kind;
  r->waitLength = length;
  r->waitFrame = Time::frameCount();
  r->waitStart =
      kind == WaitKind::RealSeconds ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}

RoutineScheduler::RoutineScheduler() {
  records_.reserve(kReservedRecords);
  spare_.reserve(kReservedRecords);
}

RoutineScheduler::~RoutineScheduler() {
  // Frames are destroyed directly, without Finish, so owners are not touched here.
  for (auto& r : records_)
    if (!r->finished && r->root) r->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  // On both early returns the Routine parameter still owns its frame and destroys it without
  // running any of it.
  if (!routine.valid()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("Routine not started: " + DescribeComponent(owner) + " is on an inactive object");
    return {};
  }
  std::unique_ptr<RoutineRecord> rec;
  if (!spare_.empty()) {
    rec = std::move(spare_.back());
    spare_.pop_back();
    *rec = RoutineRecord{};
  } else {
    rec = std::make_unique<RoutineRecord>();
  }
  RoutineRecord& r = *rec;
  r.id = ++nextId_;
  r.root = routine.Release();
  r.root.promise().record = &r;
  r.current = r.root;
  r.owner = &owner;
  owner.routines_.push_back(&r);
  records_.push_back(std::move(rec));
  // The routine may end inside Resume, before its first wait. The handle is valid() all the same,
  // as it holds only the id.
  RoutineHandle handle{r.id};
  Resume(r);
  return handle;
}

void RoutineScheduler::Resume(RoutineRecord& r) {
  r.running = true;
  r.wait = WaitKind::None;
  r.current.resume();
  r.running = false;
  if (r.root.done() || r.cancelled) Finish(r);
}

void RoutineScheduler::Finish(RoutineRecord& r) {
  if (r.finished) return;
  if (r.root.done() && r.root.promise().error && !r.cancelled)
    LogFailure(DescribeComponent(*r.owner) + " routine", r.root.promise().error);
  // Destroying the root also destroys the Routine objects held in its frame, and through them the
  // nested frames.
  r.root.destroy();
  r.root = {};
  r.current = {};
  r.finished = true;
  r.owner->routines_.Remove(&r);
}

void RoutineScheduler::Stop(RoutineRecord& r) {
  if (r.finished) return;
  // A routine can be stopped by code that it is itself running. Its frame is in use then and can't
  // be destroyed, so Resume finishes it once control is back.
  if (r.running) {
    r.cancelled = true;  // ends when its code reaches its next wait
    return;
  }
  r.cancelled = true;
  Finish(r);
}

void RoutineScheduler::ResumePhase() {
  const std::uint64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  const double realNow = Time::unscaledTimeAsDouble();
  // Routines started during the loop are appended past n and not visited. They may make records_
  // grow, but r stays good since each record is its own heap object.
  const size_t n = records_.size();
  bool anyFinished = false;
  for (size_t i = 0; i < n; ++i) {
    RoutineRecord& r = *records_[i];
    if (r.finished) {
      anyFinished = true;
      continue;
    }
    // A wait noted in frame 10 ends in frame 11 at the earliest, even Seconds{0}. Seconds{0.5f}
    // noted at time 2.0 is ready once now reaches 2.5.
    if (r.running || frame <= r.waitFrame) continue;
    bool ready = false;
    switch (r.wait) {
      case WaitKind::None:
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::Seconds:
        ready = r.waitLength <= 0 || now - r.waitStart >= r.waitLength;
        break;
      case WaitKind::RealSeconds:
        ready = r.waitLength <= 0 || realNow - r.waitStart >= r.waitLength;
        break;
    }
    if (ready) Resume(r);
    anyFinished |= r.finished;
  }
  if (!anyFinished) {
    // Records added during the loop may have finished already in Start.
    for (size_t i = n; i < records_.size(); ++i) anyFinished |= records_[i]->finished;
  }
  if (anyFinished) {
    // Keep start order; finished records go to the spare list for reuse (no buffer needed).
    size_t kept = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
      if (records_[i]->finished) {
        spare_.push_back(std::move(records_[i]));
      } else {
        if (kept != i) records_[kept] = std::move(records_[i]);
        ++kept;
      }
    }
    records_.resize(kept);
  }
}

size_t RoutineScheduler::liveCount() const {
  size_t n = 0;
  // Finished records stay listed until ResumePhase sweeps them, so they are left out of the count.
  for (const auto& r : records_) n += !r->finished;
  return n;
}

}  // namespace platform

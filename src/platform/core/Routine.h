#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class Component;
struct RoutineRecord;

// A timed sequence written as a C++20 coroutine. A component starts it with StartRoutine; it runs
// at once up to its first wait and then resumes in the routine phase of later frames.
//
//   Routine Blink() { for (;;) { co_await Seconds{0.5f}; Toggle(); } }
//
// Parameters are taken by value; never write a capturing lambda coroutine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Coroutine frames come from size-class free lists, so a routine started again and again
    // (a pooled object's timer) allocates only the first time.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  [[nodiscard]] bool valid() const { return static_cast<bool>(h_); }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it nested; the awaiting routine resumes when it ends, and gets its
  // exception re-thrown.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume();

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds };

// Resume in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Resume once this much scaled time has passed (stands still while paused); t <= 0 means the
// next frame.
struct Seconds {
  float t;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Same on unscaled (real) time: runs on while the game is paused.
struct RealSeconds {
  float t;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// What a component gets back from StartRoutine, to stop that routine alone.
struct RoutineHandle {
  std::uint64_t id = 0;
  [[nodiscard]] bool valid() const { return id != 0; }
};

// Book-keeping of one started routine; owned by the scheduler.
struct RoutineRecord {
  std::uint64_t id = 0;
  Routine::Handle root;
  std::coroutine_handle<> current;  // innermost running routine of the chain
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double waitStart = 0;
  double waitLength = 0;
  std::uint64_t waitFrame = 0;
  bool running = false;
  bool cancelled = false;
  bool finished = false;
};

}  // namespace platform

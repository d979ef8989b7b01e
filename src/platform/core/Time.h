#pragma once

#include <cstdint>

namespace platform {

// The game's clock, driven by the engine once per frame. Game code reads time only from here.
class Time {
 public:
  static constexpr double kMaxUnscaledDelta = 0.1;
  static constexpr double kDefaultFixedDelta = 0.02;

  // Scaled frame time; inside FixedUpdate it is the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time() { return static_cast<float>(S().time); }
  static float unscaledTime() { return static_cast<float>(S().unscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(S().realtime); }
  static float fixedDeltaTime() { return static_cast<float>(S().fixedDelta); }
  static float timeScale() { return static_cast<float>(S().timeScale); }
  static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
  static std::uint64_t frameCount() { return S().frame; }
  static bool inFixedTimeStep() { return S().inFixedStep; }
  // Fixed steps begun so far: counted after the step's FixedUpdate calls, as the physics starts.
  static std::uint64_t fixedStepCount() { return S().fixedSteps; }

  // Precise readings for the engine and tests.
  static double timeAsDouble() { return S().time; }
  static double unscaledTimeAsDouble() { return S().unscaledTime; }

  struct State {
    double time = 0, unscaledTime = 0, realtime = 0;
    double delta = 0, unscaledDelta = 0;
    double fixedDelta = kDefaultFixedDelta;
    double timeScale = 1;
    double accumulator = 0;
    std::uint64_t frame = 0;
    std::uint64_t fixedSteps = 0;
    bool inFixedStep = false;
  };
  static State& S();
  static void Reset() { S() = State{}; }
};

}  // namespace platform

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace testsupport {

// A fresh engine with an empty scene, stepped by a fake clock of binary-exact frames.
class EngineFixture : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 64.0;

  EngineFixture() {
    platform::Log::Clear();
    scene = &engine.LoadEmptyScene("Test");
  }

  // Unload while the derived fixture's members are still alive.
  void TearDown() override { engine.Shutdown(); }

  void Step(int frames = 1, double dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  // Steps whole frames until at least `seconds` of real time passed.
  void StepSeconds(double seconds, double dt = kFrame) {
    int frames = static_cast<int>(seconds / dt + 0.5);
    Step(frames, dt);
  }

  platform::Engine engine;
  platform::Scene* scene = nullptr;
};

// A journal that test components write their calls into.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
  void Clear() { lines.clear(); }
};

}  // namespace testsupport

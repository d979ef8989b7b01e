// The engine's frame loop over a large headless scene: 2,000 active objects, each with one
// component that updates every frame and one that waits in a routine.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

class Drifter : public Component {
 public:
  void Update() override {
    Vector3 p = transform().localPosition();
    p.x += 0.001f;
    if (p.x > 10) p.x = -10;
    transform().SetLocalPosition(p);
  }
};

class Waiter : public Component {
 public:
  int wakes = 0;
  void Start() override { StartRoutine(Loop()); }
  Routine Loop() {
    for (;;) {
      co_await Seconds{0.5f};
      ++wakes;
    }
  }
};

void BM_FrameLoop(benchmark::State& state) {
  Log::SetEcho(false);
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  Scene& scene = engine.LoadEmptyScene("Bench");
  for (int i = 0; i < objects; ++i) {
    GameObject& o = scene.CreateObject("Obj");
    o.AddComponent<Drifter>();
    o.AddComponent<Waiter>();
  }
  for (int i = 0; i < 120; ++i) engine.Tick(1.0 / 60);  // warm up: starts, first wakes
  long long allocBefore = benchsupport::gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    engine.Tick(1.0 / 60);
    ++frames;
  }
  long long allocs = benchsupport::gAllocations.load() - allocBefore;
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(frames) * objects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BM_FrameLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// The engine's frame loop over a large headless scene: 2,000 active objects, each with one
// component that updates every frame and one that waits in a routine.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "hazards/BulletTrajectory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/GenericGamepad.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "scenes/MainGameScene.h"
#include "scenes/Scenes.h"
#include "services/Spawner.h"

#include <filesystem>

using namespace platform;

namespace {

// Writes its transform every frame, so no object in the scene is ever at rest. The wrap from 10 to
// -10 keeps x bounded however many iterations run.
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
  // Never finishes by itself; each pass suspends at the co_await, so at 60 ticks a second it costs
  // a wake about every 30 frames.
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
  // Read after the warm-up, so that building the scene and the first starts stay out of the
  // allocations per frame.
  long long allocBefore = benchsupport::gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    engine.Tick(1.0 / 60);
    ++frames;
  }
  long long allocs = benchsupport::gAllocations.load() - allocBefore;
  // An inverted rate is the time per item: a 1 ms frame with 2000 objects gives 1 ms / 2000, shown
  // as 500n. One item is an object with both its components.
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(frames) * objects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

// The real "MainGame" with the ship thrusting, turning and firing, and 300 more bullets kept
// flying (and wrapping) across the field.
void BM_ShipField(benchmark::State& state) {
  Log::SetEcho(false);
  auto dir = std::filesystem::temp_directory_path() / "quorvel-bench-field";
  // The library may call this function several times to settle the iteration count, so each call
  // starts from an empty directory.
  std::filesystem::remove_all(dir);
  DataDirectory::Set(dir);
  Preferences::Open(dir);
  {
    Engine engine;
    quorvel::RegisterScenes(engine);
    engine.LoadSceneNow(quorvel::kMainGameScene);
    for (int i = 0; i < 10; ++i) engine.Tick(1.0 / 60);
    Scene& scene = *engine.activeScene();
    GameObject& muzzle = scene.CreateObject("Bench Muzzle");
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
      muzzle.transform().SetPositionAndRotation(
          {Random::Range(-14.0f, 14.0f), Random::Range(-8.0f, 8.0f), 0},
          Random::Range(0.0f, 360.0f));
      GameObject* b = quorvel::Spawner::Instance->SpawnFromCertainPosition(
          quorvel::PoolObjectType::Player_Bullets, muzzle.transform());
      // A time far beyond any run, so these bullets stay in the field while the ship's own come
      // and go.
      b->GetComponent<quorvel::BulletTrajectory>()->hideBullet = 1e9f;
    }
    GenericGamepad::SetVirtualStick(1, {1, 0});
    GenericGamepad::SetVirtualButton(1, GamepadButton::South, true);
    long long frame = 0;
    // The stick goes round the unit circle in about 314 frames. West is down for six frames and up
    // for six, five presses a second, while South stays held from above.
    auto tick = [&] {
      ++frame;
      GenericGamepad::SetVirtualStick(1, {std::cos(frame * 0.02f), std::sin(frame * 0.02f)});
      GenericGamepad::SetVirtualButton(1, GamepadButton::West, frame % 12 < 6);
      engine.Tick(1.0 / 60);
    };
    for (int i = 0; i < 240; ++i) tick();  // the pool's own bullets cycle; everything warm
    long long allocBefore = benchsupport::gAllocations.load();
    long long frames = 0;
    for (auto _ : state) {
      tick();
      ++frames;
    }
    long long allocs = benchsupport::gAllocations.load() - allocBefore;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    engine.Shutdown();
  }
  // The virtual pad, the preferences and the data directory are global and outlive the engine, so
  // they are put back for whatever runs next.
  GenericGamepad::Reset();
  Preferences::Close();
  DataDirectory::Set({});
}

}  // namespace

// The argument is the number of objects, read as range(0); for the ship field it is the number of
// extra bullets.
BENCHMARK(BM_FrameLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShipField)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

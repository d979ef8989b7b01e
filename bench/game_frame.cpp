// The whole frame of the real game as a player sees it, at 800×600 and 1280×720: "MainGame"
// with the ship thrusting, steering and firing (or the menu before the run starts), drawn into
// a hidden window of SDL's pure software renderer. A frame is everything the game loop does
// between two presents: update and physics, the world, the bloom, the interface, the copy to
// the window and the present. The time is the main thread's CPU time per frame. Counters split
// it: record, composite and present in the same CPU time; world, bloom and overlay from the
// backend's own stats, which are wall-clock (on a loaded machine they read high); and heap
// allocations per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <filesystem>

#include "AllocationCounter.h"
#include "HiddenWindow.h"
#include "assets/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/GenericGamepad.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceRenderer.h"
#include "run/PlayerCollider.h"
#include "scenes/MainGameScene.h"
#include "scenes/Scenes.h"

using namespace platform;

namespace {

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// range(0) × range(1): the window; range(2): 1 = a run under way, 0 = the menu.
void BM_GameFrame(benchmark::State& state) {
  Log::SetEcho(false);
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const bool playing = state.range(2) != 0;
  benchsupport::HiddenWindow w(width, height);
  if (!w.renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  auto dir = std::filesystem::temp_directory_path() / "quorvel-bench-game-frame";
  std::filesystem::remove_all(dir);
  DataDirectory::Set(dir);
  Preferences::Open(dir);
  Random::InitState(3);
  quorvel::SoundBank::Get().WaitForEffects();  // the effects worker stays out of the figures
  {
    SdlRenderBackend backend(w.renderer);
    InterfaceRenderer interface(backend);
    Engine engine;
    quorvel::RegisterScenes(engine);
    double recordMs = 0, compositeMs = 0, presentMs = 0;
    engine.AddHook(FrameHook::Render, [&] {
      const double t0 = ThreadCpuMs();
      quorvel::DrawFrame(engine, backend, interface);
      const double t1 = ThreadCpuMs();
      backend.Composite();
      const double t2 = ThreadCpuMs();
      backend.Present();
      const double t3 = ThreadCpuMs();
      recordMs += t1 - t0;
      compositeMs += t2 - t1;
      presentMs += t3 - t2;
    });
    engine.LoadSceneNow(quorvel::kMainGameScene);
    for (int i = 0; i < 10; ++i) engine.Tick(1.0 / 60);
    Scene& scene = *engine.activeScene();
    if (playing) {
      scene.Find("Start Button")->GetComponent<Button>()->onClick.Invoke();
      // The ship flies on untouchable: a run that ends would end the benchmark's gameplay. Its
      // contact handler looks at a stand-in shield that is always up (switching the handler off
      // is not enough: contacts reach components that are off).
      GameObject& standIn = scene.CreateObject("Bench Shield");
      for (quorvel::PlayerCollider* c : scene.FindObjectsOfType<quorvel::PlayerCollider>())
        c->shield = &standIn;
    }
    long long frame = 0;
    auto tick = [&] {
      ++frame;
      if (playing) {
        GenericGamepad::SetVirtualStick(1, {std::cos(frame * 0.02f), std::sin(frame * 0.02f)});
        GenericGamepad::SetVirtualButton(1, GamepadButton::South, frame % 90 < 60);
        GenericGamepad::SetVirtualButton(1, GamepadButton::West, frame % 12 < 6);
      }
      engine.Tick(1.0 / 60);
    };
    // A minute of play first: the waves have grown, and so has every buffer (the score's digits,
    // the glyphs at their sizes, the particle peaks). What still allocates after it is a new
    // high: a glyph at a size not drawn before, a longer score, a busier burst.
    for (int i = 0; i < 3600; ++i) tick();

    recordMs = compositeMs = presentMs = 0;
    double worldMs = 0, bloomMs = 0, overlayMs = 0, backdrop = 0;
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
      const long long a0 = benchsupport::gAllocations.load();
      const double t0 = ThreadCpuMs();
      tick();
      const double t1 = ThreadCpuMs();
      allocs += benchsupport::gAllocations.load() - a0;
      state.SetIterationTime((t1 - t0) * 1e-3);
      worldMs += backend.stats().worldMs;
      bloomMs += backend.stats().bloomMs;
      overlayMs += backend.stats().overlayMs;
      backdrop += backend.stats().backdropSubmissions;
      ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["record_ms"] = recordMs / n;
    state.counters["world_ms"] = worldMs / n;  // clear, main layer, copy to the window
    state.counters["bloom_ms"] = bloomMs / n;
    state.counters["overlay_ms"] = overlayMs / n;
    state.counters["present_ms"] = presentMs / n;
    state.counters["composite_ms"] = compositeMs / n;
    state.counters["backdrop_kept"] = backdrop / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    engine.Shutdown();
  }
  GenericGamepad::Reset();
  Preferences::Close();
  DataDirectory::Set({});
}

}  // namespace

BENCHMARK(BM_GameFrame)
    ->ArgNames({"w", "h", "playing"})
    ->Args({800, 600, 1})
    ->Args({1280, 720, 1})
    ->Args({800, 600, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK_MAIN();

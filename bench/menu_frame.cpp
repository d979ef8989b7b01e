// The real "MainGame" menu at 1280×720 with SDL's software renderer, once the opening curtain
// and zoom are over: the nebula and the star layer behind the play page, and behind the settings
// page; and for comparison with the nebula switched off. One frame = the engine's tick, the
// world, the interface, the composite and the present.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "AllocationCounter.h"
#include "HiddenWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceRenderer.h"
#include "platform/ui/SwipePageMenu.h"
#include "progress/PreferenceKeys.h"
#include "scenes/MainGameScene.h"
#include "scenes/Scenes.h"

using namespace platform;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

enum class Page { Play, Settings };

void RunMenu(benchmark::State& state, int nebula, Page page, float stars = 1) {
  Log::SetEcho(false);
  benchsupport::HiddenWindow w(kWidth, kHeight);
  if (!w.renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() / "quorvel-bench-menu";
  std::filesystem::remove_all(dir);
  DataDirectory::Set(dir);
  Preferences::Open(dir);
  Preferences::SetInt(quorvel::PreferenceKeys::kNebula, nebula);
  Preferences::SetFloat(quorvel::PreferenceKeys::kStars, stars);
  Canvas::SetScreenSize(kWidth, kHeight);
  Camera::SetScreenSize(kWidth, kHeight);
  SdlRenderBackend backend(w.renderer);
  InterfaceRenderer ui(backend);
  {
    Engine engine;
    quorvel::RegisterScenes(engine);
    engine.LoadSceneNow(quorvel::kMainGameScene);
    auto frame = [&] {
      engine.Tick(1.0 / 60);
      quorvel::DrawFrame(engine, backend, ui);
      backend.Composite();
      backend.Present();
    };
    for (int i = 0; i < 60 * 3; ++i) frame();  // the curtain and the zoom are over
    if (page == Page::Settings) {
      for (SwipePageMenu* m : engine.activeScene()->FindObjectsOfType<SwipePageMenu>())
        m->GoToPage(2);
      for (int i = 0; i < 60; ++i) frame();
    }
    double total = 0, world = 0, bloom = 0, overlay = 0, backdrop = 0;
    long long frames = 0;
    const long long allocBefore = benchsupport::gAllocations.load();
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      frame();
      total +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      world += backend.stats().worldMs;
      bloom += backend.stats().bloomMs;
      overlay += backend.stats().overlayMs;
      backdrop += backend.stats().backdropSubmissions;
      ++frames;
    }
    // Read before the counters below: their map takes its nodes from the heap.
    const long long allocs = benchsupport::gAllocations.load() - allocBefore;
    const double n = static_cast<double>(std::max(1LL, frames));
    state.counters["frame_ms"] = total / n;
    state.counters["world_ms"] = world / n;
    state.counters["bloom_ms"] = bloom / n;
    state.counters["overlay_ms"] = overlay / n;
    state.counters["backdrop_kept"] = backdrop / n;
    state.counters["ui_elements"] = ui.lastFrame().elements;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    engine.Shutdown();
  }
  Preferences::Close();
  DataDirectory::Set({});
  std::filesystem::remove_all(dir);
}

void BM_MenuBlueNebulaAndStars(benchmark::State& state) {
  RunMenu(state, 0, Page::Play);
}
void BM_MenuRedNebulaAndStars(benchmark::State& state) {
  RunMenu(state, 1, Page::Play);
}
void BM_MenuNoNebula(benchmark::State& state) {
  RunMenu(state, 2, Page::Play);
}
// Neither nebula nor stars: the menu's cost without its background.
void BM_MenuWithoutBackground(benchmark::State& state) {
  RunMenu(state, 2, Page::Play, 0);
}
void BM_SettingsPageBlueNebula(benchmark::State& state) {
  RunMenu(state, 0, Page::Settings);
}

}  // namespace

BENCHMARK(BM_MenuBlueNebulaAndStars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuRedNebulaAndStars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuNoNebula)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuWithoutBackground)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsPageBlueNebula)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

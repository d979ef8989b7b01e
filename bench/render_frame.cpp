// One busy world frame through SDL's pure software renderer at 1280×720: 400 sprites of the
// basic shapes and 2,000 particles in ten systems, bloom on. Reports the whole frame and its
// parts: recording (the world renderer walking the scene), the world raster (main layer), the
// bloom (glow layer, blur, composite) and the present, plus heap allocations per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "HiddenWindow.h"
#include "assets/Shapes.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"

namespace {

using namespace platform;

// BuildField fills an empty scene once, and BM_RenderFrame then draws that scene over and over
// into a hidden window. For each frame the engine ticks first, BeginFrame and the world renderer
// record, and the backend composites and presents. The tick stays outside the benchmark's timing,
// so the results describe drawing alone. Stage times are summed over the iterations and divided at
// the end, while the sprite, particle and triangle counts come from the last frame.
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 400;
constexpr int kSystems = 10, kParticlesPerSystem = 200;

// The busy field: a camera 14 units high, sprites spread over the view, particle systems that
// keep 200 particles each alive.
void BuildField(Scene& scene) {
  // Registered before any sprite is made, because the sprites below are picked by these shapes'
  // names.
  quorvel::shapes::RegisterBasicShapes(ShapeLibrary::Default());
  // The fixed seed gives the same field each time the benchmark function is entered, so runs can
  // be compared.
  Random::InitState(11);
  scene.BeginBuild();
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.tag = Camera::kMainCameraTag;
  // Half the view's height. At 16:9 half the width is 7 × 16/9, about 12.4, so sprite centres up
  // to 12 across and 6.5 up stay in view.
  cam.AddComponent<Camera>().orthographicSize = 7;
  auto& volume = scene.CreateObject("Volume").AddComponent<PostProcessVolume>();
  volume.profile.bloom->intensity = 0.3f;
  volume.profile.colorAdjustments->hueShift = 40;

  const char* shapes[] = {quorvel::shapes::kCircle,    quorvel::shapes::kRing,
                          quorvel::shapes::kSquare,    quorvel::shapes::kTriangle,
                          quorvel::shapes::kArrowShip, quorvel::shapes::kStar};
  const Color colors[] = {{0.2f, 0.5f, 1}, {1, 0.3f, 0.6f}, {0.3f, 1, 0.5f}, {1, 0.9f, 0.2f}};
  for (int i = 0; i < kSprites; ++i) {
    GameObject& o = scene.CreateObject("Sprite");
    o.transform().SetPosition({Random::Range(-12.0f, 12.0f), Random::Range(-6.5f, 6.5f), 0});
    o.transform().SetRotation(Random::Range(0.0f, 360.0f));
    const float s = Random::Range(0.4f, 1.6f);
    o.transform().SetLocalScale({s, s, 1});
    auto& r = o.AddComponent<SpriteRenderer>();
    // Shape and colour repeat together every 12 sprites, and the sorting order follows the shape
    // because 3 divides 6. Sprite 7, for example, is a ring in the fourth colour at order 1.
    r.sprite = Sprite::Named(shapes[i % 6]);
    r.color = colors[i % 4];
    r.sortingOrder = i % 3;
  }
  for (int i = 0; i < kSystems; ++i) {
    GameObject& o = scene.CreateObject("Particles");
    o.transform().SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-5.0f, 5.0f), 0});
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.maxParticles = kParticlesPerSystem;
    ps.startLifetime = 1.0f;
    // 300 births a second with a one-second life would keep 300 alive, so the cap of 200 is
    // reached after about 40 ticks.
    ps.rateOverTime = static_cast<float>(kParticlesPerSystem) * 1.5f;  // always at the cap
    ps.startSpeed = MinMaxFloat(0.5f, 3.0f);
    ps.startSize = MinMaxFloat(0.05f, 0.15f);
    ps.startColor = colors[i % 4];
    ps.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.colorOverLifetime = Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    ps.sortingOrder = 5;
  }
  scene.EndBuild();
}

void BM_RenderFrame(benchmark::State& state) {
  benchsupport::HiddenWindow w(kWidth, kHeight);
  if (!w.renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  // Locals are destroyed in reverse: the engine, then the backend, then the window whose renderer
  // the backend draws with. Keep this order.
  SdlRenderBackend backend(w.renderer);
  Engine engine;
  Scene& scene = engine.LoadEmptyScene("Bench");
  BuildField(scene);
  WorldRenderer& world = scene.System<WorldRenderer>();
  // Serves the warm-up only. The timed loop spells out the same four calls so that it can read the
  // clock between them.
  auto frame = [&] {
    backend.BeginFrame(Color::black());
    world.Render(backend);
    backend.Composite();
    backend.Present();
  };
  // 1.5 simulated seconds, longer than a particle lives, so births and deaths are both under way
  // when timing starts.
  for (int i = 0; i < 90; ++i) {  // fill the particle systems, warm the buffers
    engine.Tick(1.0 / 60.0);
    frame();
  }

  double record = 0, raster = 0, bloom = 0, present = 0;
  long long allocs = 0;
  int particles = 0, sprites = 0;
  for (auto _ : state) {
    // The simulation's time and its allocations are both left out: the allocation count is first
    // read after the tick.
    state.PauseTiming();
    engine.Tick(1.0 / 60.0);
    state.ResumeTiming();
    const long long a0 = benchsupport::gAllocations.load();
    const Uint64 t0 = SDL_GetPerformanceCounter();
    backend.BeginFrame(Color::black());
    world.Render(backend);
    const Uint64 t1 = SDL_GetPerformanceCounter();
    // The clock around this call only bounds its neighbours. The raster and bloom shares come from
    // the backend's own stats, read once the frame is done.
    backend.Composite();
    const Uint64 t2 = SDL_GetPerformanceCounter();
    backend.Present();
    const Uint64 t3 = SDL_GetPerformanceCounter();
    allocs += benchsupport::gAllocations.load() - a0;
    const double ms = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    record += static_cast<double>(t1 - t0) * ms;
    raster += backend.stats().worldMs;
    bloom += backend.stats().bloomMs;
    present += static_cast<double>(t3 - t2) * ms;
    (void)t2;
    particles = world.lastFrame().particles;
    sprites = world.lastFrame().sprites;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["record_ms"] = record / n;
  state.counters["world_ms"] = raster / n;
  state.counters["bloom_ms"] = bloom / n;
  state.counters["present_ms"] = present / n;
  state.counters["allocs"] = static_cast<double>(allocs) / n;
  state.counters["particles"] = particles;
  state.counters["sprites"] = sprites;
  state.counters["tris_main"] = backend.stats().triangles[0];
  state.counters["tris_glow"] = backend.stats().triangles[1];
  engine.Shutdown();
}
// The paused ticks do not count toward the two seconds, so a run lasts longer than that.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

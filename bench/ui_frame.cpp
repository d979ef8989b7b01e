// One busy frame at 1280×720 with SDL's software renderer: the world (400 sprites, 2,000
// particles, bloom on, a hue shift) under a full interface (heads-up display, a swipe menu page
// with settings controls, rich animated texts); and the interface alone over an empty world.
// Counters split the frame: world, bloom and overlay composite (backend), and the interface's
// own recording (layout, meshes, glyphs).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "AllocationCounter.h"
#include "HiddenWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/Shape.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InterfaceRenderer.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SwipePageMenu.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

using namespace platform;

namespace {

// Two benchmarks share RunFrames: one puts BuildWorld's sprites and particles under the interface,
// the other draws the interface alone. BuildInterface makes the same two canvases for both, so the
// difference between their results is the cost of the world. In a frame the engine ticks, the
// world is recorded if there is one, the interface is recorded after it, and the backend
// composites and presents both. Untimed frames run first, then a Timing gathers sums that
// RunFrames turns into per-frame averages.
constexpr int kWidth = 1280, kHeight = 720;

// Built on the first call and kept until the program ends. Sprites are given its address, so it
// has to outlive every scene that uses it, including those of repeated runs.
const Shape& Ship() {
  static const Shape s = [] {
    Shape shape("benchShip");
    // The third point lies higher than the two rear corners, which notches the tail and makes the
    // outline concave.
    shape.AddPolygon({{0, 0.6f}, {0.45f, -0.45f}, {0, -0.2f}, {-0.45f, -0.45f}},
                     Color(0.2f, 0.6f, 1, 0.5f), 0.08f, Color(0.4f, 0.8f, 1));
    return shape;
  }();
  return s;
}

void BuildWorld(Scene& s) {
  GameObject& cam = s.CreateObject("Main Camera");
  cam.tag = Camera::kMainCameraTag;
  cam.AddComponent<Camera>().orthographicSize = 7;
  auto& volume = s.CreateObject("Volume").AddComponent<PostProcessVolume>();
  volume.profile.bloom->intensity = 1;
  volume.profile.colorAdjustments->hueShift = 180;
  // A fixed grid of 25 columns and 16 rows, with no random numbers. Sprite 30 is in column 5, row
  // 1, at x = -11.5 + 4.75 = -6.75 and y = -6.5 + 0.85 = -5.65. The last column ends at 11.3 and
  // the last row at 6.25, inside the camera's half height of 7.
  for (int i = 0; i < 400; ++i) {
    GameObject& o = s.CreateObject("Sprite");
    o.transform().SetPosition({-11.5f + (i % 25) * 0.95f, -6.5f + (i / 25) * 0.85f, 0});
    o.transform().SetLocalRotation(static_cast<float>(i * 17));
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = Sprite(&Ship());
  }
  for (int k = 0; k < 2; ++k) {
    GameObject& o = s.CreateObject("Particles");
    o.transform().SetPosition({k == 0 ? -4.0f : 4.0f, 0, 0});
    auto& p = o.AddComponent<ParticleSystem>();
    p.maxParticles = 1000;
    // With a one-second life this rate would sustain 2,000 particles, so each system fills its cap
    // of 1,000 in half a second, about 30 ticks, well within the warm-up.
    p.rateOverTime = 2000;
    p.startLifetime = MinMaxFloat{1.0f};
    p.startSpeed = MinMaxFloat{1.0f, 3.0f};
    p.startSize = MinMaxFloat{0.08f};
    p.startColor = Color(1, 0.6f, 0.2f);
  }
}

// A unit circle of 32 points, 11.25 degrees apart. The last one is at 348.75 degrees, so the first
// point is not repeated. Like the ship, it is static because sprites keep its address.
const Shape& Ring() {
  static const Shape s = [] {
    Shape shape("benchRing");
    std::vector<Vector2> pts;
    for (int i = 0; i < 32; ++i) pts.push_back({std::cos(i * kPi / 16), std::sin(i * kPi / 16)});
    shape.AddPolygon(pts, Color(1, 1, 1, 0.35f), 0.15f);
    return shape;
  }();
  return s;
}

// The heads-up display and an open menu page with its settings: about 150 elements.
void BuildInterface(Scene& s) {
  s.BeginBuild();
  // Pins an element by one point: the same fraction serves as both anchors and as the pivot, and
  // the offset is measured from there. With {0, 1} and {40, -30} the element's top left corner
  // sits 40 right of and 30 below its parent's. The component's object must already have a
  // RectTransform, as the pointer is used without a test.
  auto place = [](Component& c, Vector2 anchor, Vector2 pos) {
    auto* r = c.gameObject().GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = pos;
  };
  Canvas& hud = UiFactory::CreateCanvas(s, "HUD", 0);
  Transform* h = &hud.transform();
  Text& score = UiFactory::CreateText(s, "Score", h, {600, 90}, "1234567", 72);
  place(score, {0, 1}, {40, -30});
  score.alignment = TextAnchor::MiddleLeft;
  Text& gain =
      UiFactory::CreateText(s, "Gain", h, {400, 70}, "<wiggle><incr>+250</incr></wiggle>", 56);
  place(gain, {0, 1}, {40, -120});
  Text& banner = UiFactory::CreateText(s, "Banner", h, {900, 150}, "<bounce>Wave 12</wave>", 110);
  place(banner, {0.5f, 0.5f}, {0, 200});
  Text& multiplier = UiFactory::CreateText(s, "Memento", h, {200, 80}, "<bounce>x4</bounce>", 60);
  place(multiplier, {1, 1}, {-40, -30});
  for (int i = 0; i < 5; ++i) {
    Image& life = UiFactory::CreateImage(s, "Life", h, {60, 60}, Color(0.4f, 0.9f, 1));
    life.sprite = Sprite(&Ship());
    // Steps of 70 for images 60 wide leave gaps of 10.
    place(life, {0, 1}, {40.0f + 70 * i, -210});
  }
  for (int i = 0; i < 5; ++i) {
    Image& frame = UiFactory::CreateImage(s, "PowerUp", h, {150, 150}, UiFactory::kPanel);
    // Anchored at the bottom right, so the row grows leftwards: steps of 170 for frames 150 wide
    // leave gaps of 20.
    place(frame, {1, 0}, {-40.0f - 170 * i, 40});
    Image& meter =
        UiFactory::CreateImage(s, "Meter", &frame.transform(), {130, 130}, UiFactory::kAccent);
    meter.sprite = Sprite(&Ring());
    meter.fillMethod = FillMethod::Radial360;
    // Gives 0.15, 0.35, 0.55, 0.75 and 0.95, so no meter is empty or full and each one needs a
    // partial radial mesh.
    meter.fillAmount = 0.2f * (i + 1) - 0.05f;
    Image& icon = UiFactory::CreateImage(s, "Icon", &frame.transform(), {70, 70});
    icon.sprite = Sprite(&Ship());
  }
  for (const char* name : {"Fire", "Thrust", "Hyperspace"}) {
    Button& b = UiFactory::CreateButton(s, name, h, {170, 170}, name);
    place(b, {0, 0}, {40.0f + 190 * static_cast<float>(name[0] % 3), 40});
  }
  Image& doubleShot = UiFactory::CreateImage(s, "Double", h, {300, 24}, Color(1, 0.8f, 0.2f));
  place(doubleShot, {0.5f, 1}, {0, -40});
  doubleShot.fillAmount = 0.6f;

  // The menu canvas over it, as the pause screen shows it.
  Canvas& menuCanvas = UiFactory::CreateCanvas(s, "Menu", 5);
  Transform* m = &menuCanvas.transform();
  menuCanvas.gameObject().AddComponent<CanvasGroup>().alpha = 0.95f;
  auto& viewport = UiFactory::CreateElement(s, "Pages", m, {1400, 800});
  viewport.gameObject().AddComponent<RectMask>();
  auto& menu = viewport.gameObject().AddComponent<SwipePageMenu>();
  auto& content = UiFactory::CreateElement(s, "Content", &viewport.transform());
  content.Stretch();
  // The menu is handed its parts by pointer: the content here, then one page and one header on
  // each pass of the loop below. Both lists must be filled in the same order to keep their indices
  // matched.
  menu.content = &content;
  for (int p = 0; p < 5; ++p) {
    Image& page = UiFactory::CreateImage(s, "Page", &content.transform(), {},
                                         Color(0.05f, 0.05f, 0.12f, 0.9f));
    menu.pages.push_back(page.gameObject().GetComponent<RectTransform>());
    Transform* t = &page.transform();
    Text& title = UiFactory::CreateText(s, "Title", t, {1200, 100}, "Settings", 64);
    place(title, {0.5f, 1}, {0, -30});
    for (int i = 0; i < 3; ++i) {
      Slider& sl = UiFactory::CreateSlider(s, "Volume", t, {600, 50});
      place(sl, {0.5f, 1}, {150, -180.0f - 90 * i});
      sl.SetValue(0.3f * (i + 1));
      Text& label = UiFactory::CreateText(s, "Label", t, {400, 60}, "Music volume", 40);
      // The label starts 5 higher than its slider because it is 10 taller: -175 - 30 and -180 - 25
      // both put the centre at -205, so each pair lines up.
      place(label, {0.5f, 1}, {-400, -175.0f - 90 * i});
    }
    Toggle& tg = UiFactory::CreateToggle(s, "Swipe", t, {360, 60}, "Swipe pages");
    place(tg, {0.5f, 1}, {-300, -460});
    UiFactory::CreateDropdown(s, "Nebula", t, {360, 70}, {"Blue", "Red", "None"});
    UiFactory::CreateInputField(s, "Name", t, {500, 70}, "Your name").SetText("Pilot");
    Text& help = UiFactory::CreateText(
        s, "Help", t, {1200, 160},
        "Drag across the page or tap a header to change pages. <color=#FFD040>Stars</color> "
        "buy colours, skins and power-ups in the shop.",
        34);
    place(help, {0.5f, 0}, {0, 30});
    // The parent is the menu canvas, not the page, so the header lies outside the masked viewport
    // and does not move with the content. Steps of 260 from -520 to 520 centre the five headers,
    // with gaps of 10.
    Button& header = UiFactory::CreateButton(s, "Header", m, {250, 70}, "Page");
    place(header, {0.5f, 1}, {-520.0f + 260 * p, -20});
    menu.headers.push_back(&header);
  }
  s.EndBuild();
}

// Sums in milliseconds, not averages. World, bloom and overlay come from the backend's stats, ui
// and total from the clock here. The parts do not add up to the total, which also holds the tick,
// the world's recording and the present.
struct Timing {
  double world = 0, bloom = 0, overlay = 0, ui = 0, total = 0;
  long long frames = 0;
};

// Each call builds its own window, engine and scene, so nothing in the scene carries over when the
// library calls the benchmark again with another iteration count.
void RunFrames(benchmark::State& state, bool withWorld) {
  Log::SetEcho(false);
  benchsupport::HiddenWindow w(kWidth, kHeight);
  if (!w.renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  SdlRenderBackend backend(w.renderer);
  Engine engine;
  Scene& scene = engine.LoadEmptyScene("Bench");
  if (withWorld) BuildWorld(scene);
  BuildInterface(scene);
  InterfaceRenderer ui(backend);
  Camera::SetScreenSize(kWidth, kHeight);
  // Warm-up and timed frames take the same path; a null pointer only skips the bookkeeping. The
  // end time is read before the sums are updated, so that work is not counted in the frame.
  auto frame = [&](Timing* t) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Tick(1.0 / 60);
    backend.BeginFrame(Color(0.01f, 0.01f, 0.04f));
    // Both recordings must fall between BeginFrame and Composite. This one stays ahead of the
    // first interface clock reading, so its cost goes into the total but not into ui.
    if (withWorld) scene.System<WorldRenderer>().Render(backend);
    const auto u0 = std::chrono::steady_clock::now();
    ui.Draw(scene);
    const auto u1 = std::chrono::steady_clock::now();
    backend.Composite();
    backend.Present();
    const auto t1 = std::chrono::steady_clock::now();
    if (!t) return;
    const RenderStats& st = backend.stats();
    t->world += st.worldMs;
    t->bloom += st.bloomMs;
    t->overlay += st.overlayMs;
    t->ui += std::chrono::duration<double, std::milli>(u1 - u0).count();
    t->total += std::chrono::duration<double, std::milli>(t1 - t0).count();
    ++t->frames;
  };
  for (int i = 0; i < 90; ++i) frame(nullptr);  // particles fill up, glyphs are packed
  Timing t;
  // Taken after the warm-up, so the one-time growth of buffers in those frames is not charged to
  // the timed ones.
  const long long allocBefore = benchsupport::gAllocations.load();
  for (auto _ : state) frame(&t);
  // Read before the counters below: their map takes its nodes from the heap.
  const long long allocs = benchsupport::gAllocations.load() - allocBefore;
  // The floor of 1 avoids a division by zero if the loop never ran.
  const double n = static_cast<double>(std::max(1LL, t.frames));
  state.counters["frame_ms"] = t.total / n;
  state.counters["world_ms"] = t.world / n;
  state.counters["bloom_ms"] = t.bloom / n;
  state.counters["overlay_ms"] = t.overlay / n;
  state.counters["ui_record_ms"] = t.ui / n;
  // This and the next counter describe the last frame drawn; they are not averages.
  state.counters["ui_elements"] = ui.lastFrame().elements;
  state.counters["ui_submissions"] = ui.lastFrame().submissions;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
  // Stops the engine while the interface renderer, the backend and the window still exist.
  engine.Shutdown();
}

void BM_BusyFrameWithInterface(benchmark::State& state) {
  RunFrames(state, true);
}
// Without BuildWorld there is no camera and no post-processing volume either, and the world
// renderer is not called. The interface lies over the clear colour alone.
void BM_InterfaceOnly(benchmark::State& state) {
  RunFrames(state, false);
}

}  // namespace

BENCHMARK(BM_BusyFrameWithInterface)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterfaceOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

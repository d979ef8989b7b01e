/*
 * Renders a fixture scene through WorldRenderer into a NullRenderBackend and checks the vertices,
 * batches, statistics and clear colour that arrive there. A test adds sprites or particles, calls
 * Frame(), then reads the result through Layer() and Colors(). Each further Frame() replaces what
 * the earlier one submitted, so a test can change one setting and compare again.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

// A one-unit square: a fill under a closed outline.
const Shape& TestSquare() {
  // Sprites are given the address of this shape, so it has to outlive every scene; the local
  // static is built once, on first use.
  static const Shape shape = [] {
    Shape s("testSquare");
    s.AddPolygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}},
                 Color(0.5f, 0.5f, 0.5f, 0.5f), 0.1f);
    return s;
  }();
  return shape;
}

class WorldRendererTest : public testsupport::EngineFixture {
 protected:
  WorldRendererTest() {
    GameObject& cam = scene->CreateObject("Main Camera");
    cam.tag = Camera::kMainCameraTag;
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 5;  // 720 px / 10 units: 72 px per unit
    camera->backgroundColor = Color(0, 0, 1);
  }
  SpriteRenderer& AddSprite(const char* name, Vector3 at, Color color, int order = 0) {
    GameObject& o = scene->CreateObject(name);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = Sprite(&TestSquare());
    r.color = color;
    r.sortingOrder = order;
    return r;
  }
  // The frame starts out black, yet the tests expect the camera's blue as clear colour, so
  // Render() has to set the background on the backend itself.
  void Frame() {
    backend.BeginFrame(Color::black());
    scene->System<WorldRenderer>().Render(backend);
    backend.EndFrame();
  }
  // Refers into the backend's own queue, so read what you need before the next Frame().
  const RenderQueue::Layer& Layer(RenderLayer l) { return backend.queue().layer(l); }
  // Colour of the first vertex of each submitted run of one colour, in order.
  std::vector<Rgba8> Colors(RenderLayer l) {
    std::vector<Rgba8> out;
    for (const RenderVertex& v : Layer(l).vertices) {
      const Rgba8 c{v.r, v.g, v.b, v.a};
      // Compares only with the last colour kept: neighbours of the same colour merge even across
      // sprites, while a colour that returns after another is listed again.
      if (out.empty() || !(out.back() == c)) out.push_back(c);
    }
    return out;
  }

  // With 72 pixels per unit and the view centre at (640, 360), the visible area is about 17.8 by
  // 10 units.
  NullRenderBackend backend{1280, 720};
  Camera* camera = nullptr;
};

TEST_F(WorldRendererTest, FillsGoToMainOutlinesAlsoToGlowInSortingOrder) {
  AddSprite("Late", {0, 0, 0}, Color(1, 0, 0), 5);
  AddSprite("Early", {1, 0, 0}, Color(0, 1, 0), -1);
  AddSprite("Tie", {2, 0, 0}, Color(0, 0, 1), 5);  // same order: after "Late", created first
  Frame();
  const std::vector<Rgba8> main = Colors(RenderLayer::Main);
  // fill (half the colour at half alpha), then outline, per sprite
  ASSERT_EQ(main.size(), 6u);
  // Order -1 puts "Early" at indices 0 and 1, "Late" at 2 and 3, "Tie" at 4 and 5, the fill first
  // each time. The fill's 0.5 times a tint of 1 is 127.5 of 255, rounded to 128.
  EXPECT_EQ(main[0], (Rgba8{0, 128, 0, 128}));
  EXPECT_EQ(main[1], (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(main[3], (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(main[5], (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(Colors(RenderLayer::Glow),
            (std::vector<Rgba8>{{0, 255, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}}));
  EXPECT_EQ(backend.stats().batches, 2);  // everything merged per layer
  EXPECT_EQ(scene->System<WorldRenderer>().lastFrame().sprites, 3);

  // Changing an order re-sorts on the next frame.
  scene->Find("Early")->GetComponent<SpriteRenderer>()->sortingOrder = 9;
  Frame();
  EXPECT_EQ(Colors(RenderLayer::Glow).back(), (Rgba8{0, 255, 0, 255}));
}

TEST_F(WorldRendererTest, PlacesShapesByTransformAndCamera) {
  SpriteRenderer& r = AddSprite("Box", {1, 2, 0}, Color::white());
  r.transform().SetLocalScale({2, 1, 1});
  camera->transform().SetPosition({1, 0, -10});
  Frame();
  // The fill's first corner (-0.5, -0.5) × (2, 1) + (1, 2) = (0, 1.5) world → 1.5 units above
  // the centre and one unit left of the camera.
  const RenderVertex& v = Layer(RenderLayer::Main).vertices[0];
  // World x 0 seen from a camera at x 1 is one unit left of centre: 640 - 72 = 568. Screen y grows
  // downwards, so 1.5 units up is 360 - 108 = 252.
  EXPECT_NEAR(v.x, 640 - 72, 1e-3f);
  EXPECT_NEAR(v.y, 360 - 1.5f * 72, 1e-3f);
  EXPECT_EQ(backend.clearColor(), Color(0, 0, 1));

  // Flipping mirrors the shape before scale and position apply: the corner's x becomes 0.5 × 2 + 1
  // = 2, one unit right of the camera.
  r.flipX = true;
  Frame();
  EXPECT_NEAR(Layer(RenderLayer::Main).vertices[0].x, 640 + 72, 1e-3f);
}

TEST_F(WorldRendererTest, SkipsWhatIsOffDisabledInactiveOrBlinkedOut) {
  SpriteRenderer& shown = AddSprite("Shown", {0, 0, 0}, Color::white());
  AddSprite("Far", {100, 0, 0}, Color::white());
  SpriteRenderer& off = AddSprite("Off", {0, 0, 0}, Color::white());
  off.SetEnabled(false);
  SpriteRenderer& hidden = AddSprite("Hidden", {0, 0, 0}, Color::white());
  hidden.gameObject().SetActive(false);
  SpriteRenderer& none = AddSprite("None", {0, 0, 0}, Color::white());
  none.sprite = Sprite();
  Frame();
  const auto& stats = scene->System<WorldRenderer>().lastFrame();
  // Only "Far", at x 100 and well outside the view, counts as culled. The disabled, the inactive
  // and the empty sprite appear in neither number.
  EXPECT_EQ(stats.sprites, 1);
  EXPECT_EQ(stats.culled, 1);

  shown.sharedMaterial = Material::Create();
  shown.sharedMaterial->EnableKeyword(Material::kFlickerOn);
  shown.sharedMaterial->SetFloat(Material::kAlpha, 0.5f);
  // Dividing by kFlickerHz keeps the phase at three quarters of a period, whatever the rate is.
  Time::S().unscaledTime = 0.75 / Material::kFlickerHz;  // the off half of a blink
  Frame();
  EXPECT_TRUE(Layer(RenderLayer::Main).batches.empty());
  Time::S().unscaledTime = 0;
  Frame();
  // The outline comes last, and its full alpha times the material's 0.5 rounds to 128; the fill
  // before it is fainter still.
  EXPECT_EQ(Colors(RenderLayer::Main).back().a, 128);

  off.SetEnabled(true);
  // "Shown" goes and "Off" is back, so the count of 1 below stands for a different sprite than
  // before.
  Destroy(shown.gameObject());
  Step();
  Frame();
  EXPECT_EQ(scene->System<WorldRenderer>().lastFrame().sprites, 1);
}

TEST_F(WorldRendererTest, VolumeAdjustsEveryWorldColourAndSetsBloom) {
  AddSprite("Blue", {0, 0, 0}, Color(0, 0, 1));
  GameObject& g = scene->CreateObject("Fx");
  auto& ps = g.AddComponent<ParticleSystem>();
  // With no emission over time, the three particles from Emit() are the only ones, which keeps the
  // counts below exact.
  ps.rateOverTime = 0;
  ps.startColor = Color(0, 0, 1);
  ps.colorOverLifetime = Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  ps.Emit(3);
  auto& volume = scene->CreateObject("Volume").AddComponent<PostProcessVolume>();
  volume.profile.bloom->intensity = 0.7f;
  volume.profile.colorAdjustments->hueShift = 180;
  Frame();
  EXPECT_EQ(backend.bloomIntensity(), 0.7f);
  EXPECT_EQ(backend.clearColor(), Color(1, 1, 0));  // the blue background too
  // The outline and three fresh particles, all turned yellow.
  EXPECT_EQ(Colors(RenderLayer::Glow), (std::vector<Rgba8>{{255, 255, 0, 255}}));
  // Each particle is a quad of two triangles, added to those of the sprite's outline; the fill is
  // not part of the glow layer.
  EXPECT_EQ(backend.stats().triangles[static_cast<int>(RenderLayer::Glow)],
            static_cast<int>(TestSquare().mesh().outlineIndices.size() / 3) + 3 * 2);
  EXPECT_EQ(scene->System<WorldRenderer>().lastFrame().particles, 3);

  // Code replaces the gradient: the new one shows at once.
  ps.colorOverLifetime = Gradient::Between(Color(1, 0, 0, 0.5f), Color(1, 0, 0, 0.5f));
  volume.profile.colorAdjustments->hueShift = 0;
  volume.profile.colorAdjustments->saturation = -100;
  Frame();
  // Start colour and gradient multiply per channel: (0, 0, 1) × (1, 0, 0) is black, and alpha 1 ×
  // 0.5 gives 128.
  EXPECT_EQ(Colors(RenderLayer::Glow).back(), (Rgba8{0, 0, 0, 128}));  // red × blue, grey

  // A disabled volume must leave no trace of the last frame: bloom drops to 0 and the camera's own
  // background returns.
  volume.SetEnabled(false);
  Frame();
  EXPECT_EQ(backend.bloomIntensity(), 0.0f);
  EXPECT_EQ(backend.clearColor(), Color(0, 0, 1));
}

}  // namespace
}  // namespace platform

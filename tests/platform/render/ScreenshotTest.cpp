#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/Shapes.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SoftwareWindow.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

// Renders a real frame with SDL's software renderer: world sprites, particles, bloom and a hue
// shift, and checks what the player would see. The frames are left in the build folder.
class ScreenshotTest : public testsupport::EngineFixture {
 protected:
  static constexpr Color kBlue{0.2f, 0.4f, 1.0f, 1};

  void SetUp() override {
    if (!window.ok()) GTEST_SKIP() << "no software renderer";
    quorvel::shapes::RegisterBasicShapes(ShapeLibrary::Default());
    GameObject& cam = scene->CreateObject("Main Camera");
    cam.tag = Camera::kMainCameraTag;
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 4;  // 45 px per unit at 360 px
    camera.backgroundColor = Color(0.02f, 0.02f, 0.06f);
    volume = &scene->CreateObject("Volume").AddComponent<PostProcessVolume>();

    ship = &AddSprite(quorvel::shapes::kArrowShip, {-4, 0, 0}, 4, kBlue);
    AddSprite(quorvel::shapes::kRing, {0, 1.5f, 0}, 2, Color(1, 0.2f, 0.6f));
    AddSprite(quorvel::shapes::kStar, {0, -2, 0}, 1.6f, Color(1, 0.9f, 0.2f));
    AddSprite(quorvel::shapes::kSquare, {4.5f, -2, 0}, 1.2f, Color(0.3f, 1, 0.4f))
        .transform()
        .SetRotation(30);

    scene->BeginBuild();
    GameObject& fx = scene->CreateObject("Sparks");
    fx.transform().SetPosition({4, 1.2f, 0});
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.rateOverTime = 0;
    ps.startSpeed = MinMaxFloat(0.5f, 2.5f);
    ps.startSize = MinMaxFloat(0.08f, 0.18f);
    ps.startLifetime = 3;
    ps.startColor = kBlue;
    ps.maxParticles = 200;
    ps.colorOverLifetime = Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    scene->EndBuild();
    Random::InitState(7);
    ps.Emit(150);
    ps.Simulate(0.4f);
  }

  SpriteRenderer& AddSprite(const char* shape, Vector3 at, float scale, Color color) {
    GameObject& o = scene->CreateObject(shape);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale({scale, scale, 1});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::Named(shape);
    r.color = color;
    return r;
  }

  FramePixels Render(float bloom, float hue, const char* png) {
    volume->profile.bloom->intensity = bloom;
    volume->profile.colorAdjustments->hueShift = hue;
    auto& b = window.backend();
    b.BeginFrame(Color::black());
    scene->System<WorldRenderer>().Render(b);
    b.Composite();
    FramePixels px;
    EXPECT_TRUE(b.ReadPixels(px));
    b.Present();
    EXPECT_TRUE(px.SavePng(png));
    return px;
  }

  // The ship's outline at its nose: its top vertex, 2 px into the stroke.
  [[nodiscard]] static int NoseX() { return 320 - 4 * 45; }
  [[nodiscard]] static int NoseY() { return 180 - static_cast<int>(0.5f * 4 * 45) + 2; }

  testing::SoftwareWindow window{640, 360};
  PostProcessVolume* volume = nullptr;
  SpriteRenderer* ship = nullptr;
};

TEST_F(ScreenshotTest, HueShiftTurnsTheBlueShipOrangeAndBloomGlowsAroundOutlines) {
  const FramePixels plain = Render(0, 0, "render_plain.png");
  const FramePixels shifted = Render(0, 180, "render_hue180.png");
  const FramePixels bloomed = Render(1.0f, 180, "render_hue180_bloom.png");

  // The ship's outline: blue, then orange under the half-turn of hue.
  const Rgba8 blue = plain.At(NoseX(), NoseY());
  EXPECT_GT(blue.b, 200);
  EXPECT_LT(blue.r, 100);
  const Rgba8 orange = shifted.At(NoseX(), NoseY());
  EXPECT_GT(orange.r, 200);
  EXPECT_GT(orange.g, orange.b + 80);
  EXPECT_LT(orange.b, 100);
  EXPECT_GT(orange.r, orange.g);

  // Bloom: dark pixels about 10 px outside the ship's left outline light up; far empty space
  // keeps the background.
  const Rgba8 before = shifted.At(88, 173), after = bloomed.At(88, 173);
  EXPECT_LT(before.r, 20);
  EXPECT_GT(after.r, before.r + 25);
  EXPECT_LE(bloomed.At(630, 350).r, shifted.At(630, 350).r + 2);

  // Particles land in the picture: the sparks' region holds bright pixels.
  int bright = 0;
  for (int py = 100; py < 170; ++py)
    for (int px = 440; px < 560; ++px)
      if (shifted.At(px, py).r > 120) ++bright;
  EXPECT_GT(bright, 30);
}

// The halo of the bloom, through the software renderer: a small bright dot alone on the glow
// layer. A blur of a dot is round and falls off smoothly; halos built from square blocks show
// as corners (brighter or darker along the diagonals than along the axes), steps and plateaus.
TEST(BloomHaloScreenshotTest, HaloOfADotIsRoundAndFallsOffSmoothly) {
  testing::SoftwareWindow window(320, 240);
  if (!window.ok()) GTEST_SKIP() << "no software renderer";
  auto& b = window.backend();
  b.SetCpuRaster(true);
  // The dot's centre sits on a pixel corner, (160, 120), at every level of the blur.
  constexpr float kCx = 160, kCy = 120;
  auto frame = [&](float intensity) {
    b.BeginFrame(Color::black());
    auto v = [&](float x, float y) { return RenderVertex{x, y, 255, 255, 255, 255, 0, 0}; };
    const std::vector<RenderVertex> dot = {v(kCx - 4, kCy - 4), v(kCx + 4, kCy - 4),
                                           v(kCx + 4, kCy + 4), v(kCx - 4, kCy - 4),
                                           v(kCx + 4, kCy + 4), v(kCx - 4, kCy + 4)};
    b.DrawGeometry(RenderLayer::Glow, dot);
    b.SetBloomIntensity(intensity);
    b.Composite();
    FramePixels px;
    EXPECT_TRUE(b.ReadPixels(px));
    b.Present();
    return px;
  };
  const FramePixels px = frame(1.0f);
  EXPECT_TRUE(px.SavePng("render_bloom_halo.png"));
  // Brightness at a distance from the dot's centre in a direction (bilinear between pixels).
  auto at = [&](float d, float dx, float dy) {
    const float x = kCx + d * dx - 0.5f, y = kCy + d * dy - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto g = [&](int xx, int yy) { return static_cast<float>(px.At(xx, yy).g); };
    return (g(x0, y0) * (1 - fx) + g(x0 + 1, y0) * fx) * (1 - fy) +
           (g(x0, y0 + 1) * (1 - fx) + g(x0 + 1, y0 + 1) * fx) * fy;
  };
  constexpr float kDiag = 0.70710678f;
  const struct {
    float dx, dy;
  } directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kDiag, kDiag}, {-kDiag, kDiag}};
  // Out of the dot (4 px) the glow still lights the black around it, and is gone far away.
  EXPECT_GT(at(12, 1, 0), 30.0f);
  EXPECT_LE(px.At(5, 5).g, 1);
  for (const auto& dir : directions) {
    std::vector<float> p;
    for (int d = 0; d <= 64; ++d) p.push_back(at(static_cast<float>(d), dir.dx, dir.dy));
    for (int d = 6; d <= 60; ++d) {
      SCOPED_TRACE(::testing::Message() << "direction " << dir.dx << "," << dir.dy << " at " << d);
      // Round: as bright as along the axis at the same distance.
      const float axis = at(static_cast<float>(d), 1, 0);
      EXPECT_NEAR(p[d], axis, 2.0f + 0.12f * axis);
      // Falls off: never brighter further out.
      EXPECT_LE(p[d + 1], p[d] + 1.0f);
      // Smooth: the fall-off per pixel changes gradually (a step, or a plateau's edge, is a
      // fall-off far above or below its neighbour's).
      const float here = p[d] - p[d + 1], next = p[d + 1] - p[d + 2];
      EXPECT_NEAR(here, next, 2.0f + 0.5f * std::max(here, next));
    }
  }
}

}  // namespace
}  // namespace platform

#include <gtest/gtest.h>

#include <algorithm>

#include "HazardFixture.h"
#include "hazards/AsteroidHealth.h"
#include "platform/render/SoftwareWindow.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"

using namespace platform;
using namespace quorvel;

namespace {

// Renders the field with SDL's software renderer and checks that every kind is drawn where it
// is, in its own colour, and that a destroyed rock bursts. The frames stay in the build folder.
class HazardLookTest : public hazardtest::HazardFixture {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override {
    if (!window.ok()) GTEST_SKIP() << "no software renderer";
    Camera::SetScreenSize(kWidth, kHeight);
    Physics();
  }
  void TearDown() override {
    Camera::SetScreenSize(1280, 720);
    HazardFixture::TearDown();
  }

  GameObject& Still(PoolObjectType type, Vector2 at) {
    GameObject& o = Spawn(type, at);
    auto& rb = *o.GetComponent<Rigidbody2D>();
    rb.SetVelocity({0, 0});
    rb.SetAngularVelocity(0);
    return o;
  }
  FramePixels Render(const char* png) {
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
  // The screen pixel of a world point (the camera shows 17 units of height).
  static std::pair<int, int> Pixel(Vector2 at) {
    const float perUnit = kHeight / 17.0f;
    return {static_cast<int>(kWidth / 2 + at.x * perUnit),
            static_cast<int>(kHeight / 2 - at.y * perUnit)};
  }
  // The average colour of the lit pixels within `radius` units of a point, scaled so its
  // brightest channel is 1; black when nothing is lit there.
  static Color LitColour(const FramePixels& px, Vector2 at, float radius) {
    const auto [cx, cy] = Pixel(at);
    const int r = static_cast<int>(radius * kHeight / 17.0f);
    double sr = 0, sg = 0, sb = 0;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        const Rgba8 c = px.At(x, y);
        if (std::max({c.r, c.g, c.b}) < 120) continue;
        sr += c.r;
        sg += c.g;
        sb += c.b;
      }
    const double top = std::max({sr, sg, sb});
    if (top <= 0) return Color::black();
    return {static_cast<float>(sr / top), static_cast<float>(sg / top),
            static_cast<float>(sb / top)};
  }
  static Color Scaled(Color c) {
    const float top = std::max({c.r, c.g, c.b});
    return {c.r / top, c.g / top, c.b / top};
  }

  platform::testing::SoftwareWindow window{kWidth, kHeight};
};

TEST_F(HazardLookTest, EveryKindShowsInItsOwnColourAndARockBursts) {
  struct Kind {
    PoolObjectType type;
    Vector2 at;
  };
  using T = PoolObjectType;
  const Kind kinds[] = {{T::Ultra_Asteroids, {-11, 4}},  {T::Hyper_Asteroid, {-4, 4}},
                        {T::Red_Asteroid, {3, 4}},       {T::Orange_Asteroid, {10, 4}},
                        {T::Yellow_Asteroid, {-11, -4}}, {T::Green_Asteroids, {-4, -4}},
                        {T::Blue_Asteroids, {3, -4}}};
  std::vector<GameObject*> rocks;
  for (const Kind& k : kinds) rocks.push_back(&Still(k.type, k.at));
  const FramePixels field = Render("hazards_field.png");
  for (std::size_t i = 0; i < rocks.size(); ++i) {
    SCOPED_TRACE(static_cast<int>(kinds[i].type));
    const Color want = Scaled(rocks[i]->GetComponent<SpriteRenderer>()->color);
    const Color got = LitColour(field, kinds[i].at, 1.7f);
    EXPECT_NEAR(got.r, want.r, 0.25f);
    EXPECT_NEAR(got.g, want.g, 0.25f);
    EXPECT_NEAR(got.b, want.b, 0.25f);
  }
  // Empty space between them stays dark.
  EXPECT_EQ(LitColour(field, {6.5f, 0}, 0.5f), Color::black());

  // The red rock bursts: its own red sparks fly where it was.
  GameObject& red = *rocks[2];
  red.GetComponent<AsteroidHealth>()->DestroyedByCharge();
  for (GameObject* piece : ActiveObjects(T::Orange_Asteroid))
    ObjectPooler::Instance->ReturnObjectOfType(*piece, T::Orange_Asteroid);
  Physics(8);
  const FramePixels burst = Render("hazards_burst.png");
  const Color sparks = LitColour(burst, kinds[2].at, 2.5f);
  EXPECT_GT(sparks.r, 0.9f);
  EXPECT_LT(sparks.g, 0.6f);
}

}  // namespace

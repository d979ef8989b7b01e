#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SoftwareWindow.h"
#include "platform/render/internal/BackdropCache.h"

namespace platform {
namespace {

std::vector<RenderVertex> Quad(float x0, float y0, float x1, float y1, Rgba8 c) {
  auto v = [&](float x, float y) { return RenderVertex{x, y, c.r, c.g, c.b, c.a, 0, 0}; };
  return {v(x0, y0), v(x1, y0), v(x1, y1), v(x0, y0), v(x1, y1), v(x0, y1)};
}

FramePixels Render(SdlRenderBackend& b) {
  b.Composite();
  FramePixels px;
  EXPECT_TRUE(b.ReadPixels(px));
  b.Present();
  return px;
}

// Every case runs twice: the world layers rasterised on the CPU (the software renderer's
// default) and through SDL_RenderGeometry (what accelerated renderers use).
class SdlRenderBackendTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!window.ok()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    window.backend().SetCpuRaster(GetParam());
  }
  FramePixels Render() { return platform::Render(window.backend()); }
  testing::SoftwareWindow window{160, 120};
};

TEST_P(SdlRenderBackendTest, ClearsDrawsLayersInOrderAndClips) {
  auto& b = window.backend();
  b.BeginFrame(Color(0, 0, 0.5f));
  b.DrawGeometry(RenderLayer::Overlay, Quad(10, 10, 30, 30, {0, 255, 0, 255}));
  b.DrawGeometry(RenderLayer::Main, Quad(0, 0, 40, 40, {255, 0, 0, 255}));
  b.SetClipRect({100, 0, 10, 120});
  b.DrawGeometry(RenderLayer::Main, Quad(80, 50, 150, 70, {255, 255, 255, 255}));
  b.ClearClipRect();
  FramePixels px = Render();
  ASSERT_EQ(px.width(), 160);
  EXPECT_EQ(px.At(150, 100), (Rgba8{0, 0, 128, 255}));
  EXPECT_EQ(px.At(5, 5), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(px.At(20, 20), (Rgba8{0, 255, 0, 255}));  // the overlay lands over the world
  EXPECT_EQ(px.At(105, 60), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(px.At(90, 60), (Rgba8{0, 0, 128, 255}));  // clipped away
  EXPECT_EQ(px.At(120, 60), (Rgba8{0, 0, 128, 255}));
}

TEST_P(SdlRenderBackendTest, BloomAddsAGlowAroundTheGlowLayerOnly) {
  auto& b = window.backend();
  auto frame = [&](float bloom) {
    b.BeginFrame(Color::black());
    b.DrawGeometry(RenderLayer::Main, Quad(78, 20, 82, 100, {255, 255, 255, 255}));
    b.DrawGeometry(RenderLayer::Glow, Quad(78, 20, 82, 100, {255, 255, 255, 255}));
    b.SetBloomIntensity(bloom);
    return Render();
  };
  FramePixels off = frame(0);
  FramePixels on = frame(1);
  EXPECT_EQ(off.At(86, 60).r, 0);
  EXPECT_GT(on.At(86, 60).r, 20);                // next to the line
  EXPECT_GT(on.At(86, 60).r, on.At(100, 60).r);  // and fading with distance
  EXPECT_EQ(on.At(80, 60).r, 255);
  EXPECT_LT(on.At(150, 60).r, 3);  // far away stays dark
  EXPECT_TRUE(b.stats().bloomComposited);
}

TEST_P(SdlRenderBackendTest, TexturesAreCopiedWithModulationAndReused) {
  auto& b = window.backend();
  std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);  // 4×4 opaque white
  const TextureId t = b.CreateTexture(4, 4, rgba);
  ASSERT_NE(t, kNoTexture);
  EXPECT_EQ(b.TextureSize(t), (RectI{0, 0, 4, 4}));
  EXPECT_FALSE(b.UpdateTexture(t, 2, 2, rgba));
  b.BeginFrame(Color::black());
  b.DrawTexture(RenderLayer::Overlay, t, {20, 20, 8, 8}, Color(1, 0.5f, 0, 1));
  FramePixels px = Render();
  EXPECT_EQ(px.At(24, 24), (Rgba8{255, 128, 0, 255}));
  EXPECT_EQ(px.At(30, 24), (Rgba8{0, 0, 0, 255}));
  b.DestroyTexture(t);
  EXPECT_EQ(b.TextureSize(t), (RectI{}));
  EXPECT_EQ(b.CreateTexture(4, 4, rgba), t);  // the freed id comes back
  EXPECT_EQ(b.CreateTexture(4, 4, std::span<const std::uint8_t>(rgba).first(10)), kNoTexture);
}

// The CPU path keeps the picture of the main layer's unchanged start between frames. A run of
// frames, each changing one thing the start depends on, must show exactly what the same run
// shows drawn from nothing every frame, and reuse the picture only while nothing changed.
TEST(SdlRenderBackendBackdropTest, KeptStartShowsWhatDrawingItAgainShows) {
  testing::SoftwareWindow window(160, 120);
  if (!window.ok()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
  auto& b = window.backend();
  b.SetCpuRaster(true);
  std::vector<std::uint8_t> white(8 * 8 * 4, 255), red(8 * 8 * 4, 0);
  for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  const TextureId picture = b.CreateTexture(8, 8, white);
  ASSERT_NE(picture, kNoTexture);

  struct Step {
    const char* change;
    bool redClear;
    std::uint8_t skyAlpha;
    bool redPicture;
    bool reused;  // whether this frame should start from the kept picture
  };
  const Step steps[] = {
      {"first frame", false, 120, false, false},
      {"nothing kept yet", false, 120, false, false},
      {"kept now", false, 120, false, false},
      {"same start", false, 120, false, true},
      {"same start", false, 120, false, true},
      {"the sky's alpha", false, 121, false, false},
      {"settling", false, 121, false, false},
      {"kept again", false, 121, false, false},
      {"same start", false, 121, false, true},
      {"the picture's pixels", false, 121, true, false},
      {"the sky alone kept", false, 121, true, true},
      {"same start", false, 121, true, true},
      {"the clear colour", true, 121, true, false},
      {"settling", true, 121, true, false},
      {"settling", true, 121, true, false},
      {"same start", true, 121, true, true},
  };
  auto run = [&](bool keep) {
    b.SetKeepBackdrop(keep);
    b.UpdateTexture(picture, 8, 8, white);
    std::vector<FramePixels> frames;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      const Step& s = steps[i];
      if (i > 0 && s.redPicture != steps[i - 1].redPicture)
        b.UpdateTexture(picture, 8, 8, s.redPicture ? red : white);
      b.BeginFrame(s.redClear ? Color(0.3f, 0, 0) : Color(0, 0, 0.3f));
      b.DrawGeometry(RenderLayer::Main, Quad(0, 0, 160, 90, {40, 90, 200, s.skyAlpha}));
      b.DrawTexture(RenderLayer::Main, picture, {10, 50, 40, 40}, Color(1, 1, 1, 0.5f));
      // The part that moves every frame, over the kept start and beside it.
      const float x = 20.0f + 7.0f * static_cast<float>(i);
      b.DrawGeometry(RenderLayer::Main, Quad(x, 70, x + 12, 110, {255, 255, 255, 200}));
      frames.push_back(Render(b));
      if (keep) {
        EXPECT_EQ(b.stats().backdropSubmissions > 0, s.reused) << "step " << i << ": " << s.change;
      }
    }
    return frames;
  };
  const std::vector<FramePixels> kept = run(true), drawn = run(false);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    ASSERT_EQ(kept[i].width(), drawn[i].width());
    EXPECT_TRUE(std::equal(kept[i].data(), kept[i].data() + kept[i].width() * kept[i].height() * 4,
                           drawn[i].data()))
        << "step " << i << ": " << steps[i].change;
  }
  EXPECT_LT(kept[11].At(20, 60).g, kept[8].At(20, 60).g);  // the red picture shows
  EXPECT_GT(kept[12].At(150, 100).r, 60);                  // so does the new clear colour
}

// With a main layer that stays the same, what holds still of the overlay is kept over it too,
// but never across a frame with a glow (the bloom goes on between the two layers), a change to
// the main layer (its colour, or a submission more or fewer), or while something that moves
// lies under something still drawn after it.
TEST(SdlRenderBackendBackdropTest, KeptOverlayStartShowsWhatDrawingItAgainShows) {
  testing::SoftwareWindow window(160, 120);
  if (!window.ok()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
  auto& b = window.backend();
  b.SetCpuRaster(true);
  struct Step {
    const char* change;
    std::uint8_t skyAlpha;
    bool moon;  // one more main submission
    std::uint8_t panelAlpha;
    bool glow;
    bool overlayKept;  // whether more than the main layer's submissions are restored
  };
  const Step steps[] = {
      {"first frame", 100, false, 60, false, false},
      {"settling", 100, false, 60, false, false},
      {"settling", 100, false, 60, false, false},
      {"main kept", 100, false, 60, false, false},
      {"settling", 100, false, 60, false, false},
      {"settling", 100, false, 60, false, false},
      {"both kept", 100, false, 60, false, true},
      {"both kept", 100, false, 60, false, true},
      {"the panel's alpha", 100, false, 61, false, false},
      {"settling", 100, false, 61, false, false},
      {"settling", 100, false, 61, false, false},
      {"both kept again", 100, false, 61, false, true},
      {"a glow", 100, false, 61, true, false},
      {"after the glow", 100, false, 61, false, false},
      {"settling", 100, false, 61, false, false},
      {"settling", 100, false, 61, false, false},
      {"both kept again", 100, false, 61, false, true},
      {"a submission more in main", 100, true, 61, false, false},
      {"settling", 100, true, 61, false, false},
      {"settling", 100, true, 61, false, false},
      {"settling", 100, true, 61, false, false},
      {"settling", 100, true, 61, false, false},
      {"settling", 100, true, 61, false, false},
      {"both kept with it", 100, true, 61, false, true},
      {"a submission fewer in main", 100, false, 61, false, false},
      {"the sky's alpha", 101, false, 61, false, false},
  };
  auto run = [&](bool keep) {
    b.SetKeepBackdrop(keep);
    std::vector<FramePixels> frames;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      const Step& s = steps[i];
      b.BeginFrame(Color(0, 0, 0.3f));
      b.DrawGeometry(RenderLayer::Main, Quad(0, 0, 160, 90, {40, 90, 200, s.skyAlpha}));
      if (s.moon) b.DrawGeometry(RenderLayer::Main, Quad(100, 10, 130, 40, {230, 230, 200, 255}));
      b.DrawGeometry(RenderLayer::Overlay, Quad(20, 20, 140, 100, {10, 20, 40, s.panelAlpha}));
      const float x = 10.0f + 6.0f * static_cast<float>(i);
      b.DrawGeometry(RenderLayer::Overlay, Quad(x, 30, x + 10, 60, {255, 255, 255, 200}));
      // Still, but drawn after the bar, which comes over it from step 15 on.
      b.DrawGeometry(RenderLayer::Overlay, Quad(100, 50, 150, 70, {200, 40, 40, 160}));
      if (s.glow) b.DrawGeometry(RenderLayer::Glow, Quad(60, 60, 70, 70, {255, 0, 0, 255}));
      b.SetBloomIntensity(1);
      frames.push_back(Render(b));
      const int mainSubmissions = s.moon ? 2 : 1;
      if (keep) {
        EXPECT_EQ(b.stats().backdropSubmissions > mainSubmissions, s.overlayKept)
            << "step " << i << ": " << s.change;
        // The window still shows the picture: only the rows of what is drawn each frame are
        // written again.
        // The still box after the bar is kept too while the bar stays clear of it.
        if (s.overlayKept) {
          EXPECT_LT(b.stats().backdropRows, 50) << "step " << i;
          EXPECT_EQ(b.stats().backdropSubmissions, mainSubmissions + (i < 15 ? 2 : 1))
              << "step " << i;
        }
      }
    }
    return frames;
  };
  const std::vector<FramePixels> kept = run(true), drawn = run(false);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_TRUE(std::equal(kept[i].data(), kept[i].data() + kept[i].width() * kept[i].height() * 4,
                           drawn[i].data()))
        << "step " << i << ": " << steps[i].change;
  }
}

// With nothing in the main layer the overlay is kept over the clear colour, and a new clear
// colour is a new start.
TEST(SdlRenderBackendBackdropTest, OverlayOverTheClearColourAloneIsKeptToo) {
  testing::SoftwareWindow window(160, 120);
  if (!window.ok()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
  auto& b = window.backend();
  b.SetCpuRaster(true);
  auto run = [&](bool keep, std::vector<int>* kept) {
    b.SetKeepBackdrop(keep);
    std::vector<FramePixels> frames;
    for (int i = 0; i < 12; ++i) {
      b.BeginFrame(i < 8 ? Color(0, 0, 0.3f) : Color(0.3f, 0, 0));
      b.DrawGeometry(RenderLayer::Overlay, Quad(20, 20, 140, 100, {10, 20, 40, 90}));
      const float x = 10.0f + 9.0f * static_cast<float>(i);
      b.DrawGeometry(RenderLayer::Overlay, Quad(x, 30, x + 10, 60, {255, 255, 255, 200}));
      frames.push_back(Render(b));
      if (kept) kept->push_back(b.stats().backdropSubmissions);
    }
    return frames;
  };
  std::vector<int> kept;
  const std::vector<FramePixels> a = run(true, &kept), d = run(false, nullptr);
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_TRUE(std::equal(a[i].data(), a[i].data() + a[i].width() * a[i].height() * 4, d[i].data()))
        << "frame " << i;
  EXPECT_EQ(kept[5], 1);  // the panel
  EXPECT_EQ(kept[8], 0);  // the red clear colour
  EXPECT_EQ(kept[11], 1);
}

// A picture of flat runs is kept as runs, a busy one as pixels; both come back exactly, whole or
// in spans of rows, into a target whose rows lie further apart than the picture's.
TEST(KeptPictureTest, FlatAndBusyPicturesComeBackExactly) {
  constexpr int kW = 64, kH = 40, kPitch = 70;
  std::vector<std::uint32_t> flat(kPitch * kH), busy(kPitch * kH);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      flat[y * kPitch + x] = x < 10 + y ? 0xFF102040u : (x < 50 ? 0xFF204080u : 0xFF000000u + y);
      noise = noise * 1664525u + 1013904223u;
      busy[y * kPitch + x] = 0xFF000000u | (noise >> 8);
    }
  for (auto* picture : {&flat, &busy}) {
    KeptPicture cache;
    cache.Store({picture->data(), kW, kH, kPitch});
    std::vector<std::uint32_t> out(kPitch * kH, 0xDEADBEEFu);
    cache.Restore({out.data(), kW, kH, kPitch});
    for (int y = 0; y < kH; ++y) {
      ASSERT_TRUE(std::equal(out.begin() + y * kPitch, out.begin() + y * kPitch + kW,
                             picture->begin() + y * kPitch))
          << (picture == &flat ? "flat" : "busy") << " row " << y;
      EXPECT_EQ(out[y * kPitch + kW], 0xDEADBEEFu);  // nothing past the row's end
    }
    // Spans only, crossing the runs' edges; nothing outside them is written.
    std::vector<KeptPicture::RowSpan> spans(kH);
    for (int y = 0; y < kH; y += 3) spans[y] = {y % 7, std::min(kW, 12 + 2 * y)};
    std::fill(out.begin(), out.end(), 0xDEADBEEFu);
    cache.RestoreRows({out.data(), kW, kH, kPitch}, spans);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kPitch; ++x) {
        const bool inside = x >= spans[y].x0 && x < spans[y].x1;
        ASSERT_EQ(out[y * kPitch + x], inside ? (*picture)[y * kPitch + x] : 0xDEADBEEFu)
            << (picture == &flat ? "flat" : "busy") << " at " << x << "," << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, SdlRenderBackendTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Cpu" : "SdlGeometry"; });

}  // namespace
}  // namespace platform

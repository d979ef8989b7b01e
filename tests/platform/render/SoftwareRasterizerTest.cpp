#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assets/Shapes.h"
#include "platform/render/internal/SoftwareBloom.h"
#include "platform/render/internal/SoftwareRasterizer.h"
#include "platform/render/internal/Tessellator.h"

namespace platform {
namespace {

// A small CPU canvas.
struct Canvas {
  int w, h;
  std::vector<std::uint32_t> px;
  Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_) * h_, 0xFF000000u) {}
  PixelTarget target() { return {px.data(), w, h, w}; }
  [[nodiscard]] std::uint32_t At(int x, int y) const { return px[y * w + x] & 0xFFFFFFu; }
  [[nodiscard]] int Count(std::uint32_t rgb) const {
    int n = 0;
    for (std::uint32_t p : px) n += (p & 0xFFFFFFu) == rgb;
    return n;
  }
};

std::vector<RenderVertex> Points(const std::vector<Vector2>& pts, Rgba8 c) {
  std::vector<RenderVertex> v;
  for (Vector2 p : pts) v.push_back({p.x, p.y, c.r, c.g, c.b, c.a, 0, 0});
  return v;
}

// Half-transparent white over black is 0x808080 where drawn once, brighter where a seam was
// drawn twice: meshes must cover each pixel exactly once, whichever path (fan polygons or
// single triangles) draws them.
TEST(SoftwareRasterizerTest, MeshesCoverEveryPixelOnceAcrossSeams) {
  struct Case {
    const char* name;
    std::vector<Vector2> outline;
  };
  std::vector<Vector2> star = quorvel::shapes::StarPoints(7, 40, 15);
  for (Vector2& p : star) p += Vector2{50.3f, 50.7f};
  std::vector<Vector2> disc = quorvel::shapes::RegularPolygon(40, 41.7f, 3);
  for (Vector2& p : disc) p += Vector2{50.5f, 49.2f};
  const std::vector<Case> cases = {{"star (ear clipped)", star}, {"disc (one fan)", disc}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> idx;
    Tessellator::Triangulate(c.outline, idx);
    Canvas canvas(100, 100);
    SoftwareRasterizer::DrawTriangles(canvas.target(), Points(c.outline, {255, 255, 255, 128}), idx,
                                      BlendMode::Alpha, nullptr, 1.0f);
    const int once = canvas.Count(0x808080u), untouched = canvas.Count(0);
    EXPECT_EQ(once + untouched, 100 * 100) << "some pixel was drawn twice";
    EXPECT_NEAR(once, std::fabs(Tessellator::SignedArea2(c.outline)) * 0.5f,
                std::fabs(Tessellator::SignedArea2(c.outline)) * 0.03f);
  }

  // A grid of quads split both ways: the triangle path alone (the colours differ per quad).
  Canvas grid(64, 64);
  std::vector<RenderVertex> v;
  std::vector<int> idx;
  for (int gy = 0; gy < 4; ++gy)
    for (int gx = 0; gx < 4; ++gx) {
      const auto base = static_cast<int>(v.size());
      const float x0 = 3.3f + gx * 14.1f, y0 = 2.7f + gy * 14.6f;
      const std::uint8_t g = static_cast<std::uint8_t>(250 + (gx + gy) % 2);
      for (Vector2 p :
           {Vector2{x0, y0}, {x0 + 14.1f, y0}, {x0 + 14.1f, y0 + 14.6f}, {x0, y0 + 14.6f}})
        v.push_back({p.x, p.y, 255, g, 255, 128, 0, 0});
      if ((gx + gy) % 2)
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      else
        idx.insert(idx.end(), {base + 1, base + 3, base, base + 1, base + 2, base + 3});
    }
  SoftwareRasterizer::DrawTriangles(grid.target(), v, idx, BlendMode::Alpha, nullptr, 1.0f);
  EXPECT_EQ(grid.Count(0x807D80u) + grid.Count(0x807E80u) + grid.Count(0), 64 * 64);
  EXPECT_EQ(grid.At(30, 30) & 0xFF0000u, 0x800000u);
}

TEST(SoftwareRasterizerTest, BlendsInterpolatesAddsAndClips) {
  Canvas c(40, 40);
  SoftwareRasterizer::Clear(c.target(), {10, 20, 30, 255});
  EXPECT_EQ(c.At(5, 5), 0x0A141Eu);

  // Corner colours blend across the triangle.
  std::vector<RenderVertex> tri = {
      {0, 0, 255, 0, 0, 255, 0, 0}, {40, 0, 0, 255, 0, 255, 0, 0}, {0, 40, 0, 0, 255, 255, 0, 0}};
  const int idx[] = {0, 1, 2};
  SoftwareRasterizer::DrawTriangles(c.target(), tri, idx, BlendMode::Alpha, nullptr, 1.0f);
  EXPECT_GT((c.At(1, 1) >> 16) & 0xFF, 230u);
  EXPECT_GT((c.At(37, 1) >> 8) & 0xFF, 200u);
  EXPECT_GT(c.At(1, 37) & 0xFF, 200u);

  // Additive saturates; the clip (in output pixels, here a half-size target) holds.
  Canvas add(20, 20);
  SoftwareRasterizer::Clear(add.target(), {200, 100, 0, 255});
  std::vector<RenderVertex> quad =
      Points({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {100, 100, 100, 255});
  const int q[] = {0, 1, 2, 0, 2, 3};
  const RectI clip{0, 0, 20, 40};  // the left half of the output, ten target columns
  SoftwareRasterizer::DrawTriangles(add.target(), quad, q, BlendMode::Additive, &clip, 0.5f);
  EXPECT_EQ(add.At(5, 10), 0xFFC864u);
  EXPECT_EQ(add.At(15, 10), 0xC86400u);
}

TEST(SoftwareRasterizerTest, TexturedTrianglesSampleNearestTexelsUnderTheVertexColour) {
  // 2×2 texels: opaque red, opaque green / transparent, half-transparent white.
  const std::uint32_t texels[] = {0xFFFF0000u, 0xFF00FF00u, 0x00FFFFFFu, 0x80FFFFFFu};
  const TextureView tex{texels, 2, 2};
  Canvas c(20, 20);
  const std::vector<RenderVertex> quad = {{0, 0, 255, 255, 128, 255, 0, 0},
                                          {20, 0, 255, 255, 128, 255, 1, 0},
                                          {20, 20, 255, 255, 128, 255, 1, 1},
                                          {0, 20, 255, 255, 128, 255, 0, 1}};
  const int idx[] = {0, 1, 2, 0, 2, 3};
  SoftwareRasterizer::DrawTriangles(c.target(), quad, idx, BlendMode::Alpha, nullptr, 1.0f, &tex);
  EXPECT_EQ(c.At(4, 4), 0xFF0000u);
  EXPECT_EQ(c.At(15, 4), 0x00FF00u);
  EXPECT_EQ(c.At(4, 15), 0x000000u);   // transparent texel: nothing
  EXPECT_EQ(c.At(15, 15), 0x808040u);  // half white × (1, 1, 0.5)
}

// A row of seven texels drawn one to one (four pixels at a time, then one by one): each pixel
// is its texel × the vertex colour, blended or added by its own alpha; a pixel whose alpha
// comes to 0 keeps its old bytes, alpha included.
TEST(SoftwareRasterizerTest, TexturedRowsTreatEveryPixelByItsOwnTexel) {
  const std::uint32_t texels[] = {0xFFFF8040u, 0x00FFFFFFu, 0x80FFFFFFu, 0x01FFFFFFu,
                                  0xC0204080u, 0xFF000000u, 0x40FF00FFu};
  const TextureView tex{texels, 7, 1};
  const Rgba8 tint{200, 255, 100, 230};
  const std::uint32_t under = 0x7F306090u;  // alpha byte 0x7F: shows what was left alone
  auto channel = [](std::uint32_t p, int shift) { return (p >> shift) & 0xFFu; };
  for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
    SCOPED_TRACE(blend == BlendMode::Alpha ? "alpha" : "additive");
    std::vector<std::uint32_t> px(7, under);
    const std::vector<RenderVertex> quad = {{0, 0, tint.r, tint.g, tint.b, tint.a, 0, 0},
                                            {7, 0, tint.r, tint.g, tint.b, tint.a, 1, 0},
                                            {7, 1, tint.r, tint.g, tint.b, tint.a, 1, 1},
                                            {0, 1, tint.r, tint.g, tint.b, tint.a, 0, 1}};
    const int idx[] = {0, 1, 2, 0, 2, 3};
    SoftwareRasterizer::DrawTriangles({px.data(), 7, 1, 7}, quad, idx, blend, nullptr, 1.0f, &tex);
    for (int i = 0; i < 7; ++i) {
      const std::uint32_t t = texels[i];
      const std::uint32_t a = tint.a * channel(t, 24) / 255, a256 = a + (a >> 7);
      const std::uint32_t tinted[3] = {tint.b * channel(t, 0) / 255, tint.g * channel(t, 8) / 255,
                                       tint.r * channel(t, 16) / 255};
      std::uint32_t want = under;
      if (a > 0) {
        want = 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
          const std::uint32_t d = channel(under, 8 * k);
          const std::uint32_t v = blend == BlendMode::Alpha
                                      ? (d * (256 - a256) + tinted[k] * a256) >> 8
                                      : std::min(255u, d + ((tinted[k] * a256) >> 8));
          want |= v << (8 * k);
        }
      }
      EXPECT_EQ(px[i], want) << "pixel " << i;
    }
  }
}

TEST(SoftwareBloomTest, GlowSpreadsFadesAndAddsByStrength) {
  SoftwareBloom bloom;
  bloom.Begin(128, 64);
  PixelTarget glow = bloom.glow();
  ASSERT_EQ(glow.width, 64);
  for (int y = 10; y < 22; ++y) glow.pixels[y * glow.pitch + 32] = 0xFFFFFFFFu;  // a line
  bloom.Blur();
  Canvas frame(128, 64);
  bloom.AddOnto(frame.target(), 0);
  EXPECT_EQ(frame.Count(0), 128 * 64);  // strength 0 adds nothing
  bloom.AddOnto(frame.target(), 1);
  const std::uint32_t near = frame.At(68, 32) & 0xFF, far = frame.At(80, 32) & 0xFF;
  EXPECT_GT(frame.At(64, 32) & 0xFF, near);
  EXPECT_GT(near, far);
  EXPECT_GT(near, 8u);
  EXPECT_LT(frame.At(127, 63) & 0xFF, 3u);
}

// The bloom works only where this frame's glow reaches; nothing of an earlier frame may linger
// there or anywhere else: a frame after a very different one comes out as from a fresh bloom.
TEST(SoftwareBloomTest, AFrameOwesNothingToTheFramesBefore) {
  auto dot = [](SoftwareBloom& b, int x, int y) {
    PixelTarget g = b.glow();
    for (int yy = y; yy < y + 2; ++yy)
      for (int xx = x; xx < x + 2; ++xx) g.pixels[yy * g.pitch + xx] = 0xFFFFC080u;
  };
  SoftwareBloom used, fresh;
  used.Begin(200, 120);  // a glow over most of the picture first
  PixelTarget g = used.glow();
  for (int y = 5; y < 55; ++y)
    for (int x = 5; x < 95; ++x) g.pixels[y * g.pitch + x] = 0xFF8080FFu;
  used.Blur();
  Canvas scratch(200, 120);
  used.AddOnto(scratch.target(), 2);
  struct Case {
    int x, y;
  };
  for (const Case& c : {Case{40, 30}, Case{3, 3}, Case{90, 50}, Case{60, 8}}) {
    used.Begin(200, 120);
    fresh = SoftwareBloom();
    fresh.Begin(200, 120);
    dot(used, c.x, c.y);
    dot(fresh, c.x, c.y);
    used.Blur();
    fresh.Blur();
    Canvas a(200, 120), b(200, 120);
    used.AddOnto(a.target(), 2);
    fresh.AddOnto(b.target(), 2);
    EXPECT_TRUE(a.px == b.px) << "dot at " << c.x << "," << c.y;
    EXPECT_GT(a.At(2 * c.x + 2, 2 * c.y + 2) & 0xFF, 20u) << "the dot glows";
  }
}

// The bloom keeps to the columns and rows each part of the glow reaches; another glow far away,
// whichever rows and columns it shares, changes no pixel of a dot's halo.
TEST(SoftwareBloomTest, AFarGlowLeavesADotsHaloAsItIs) {
  constexpr int kSize = 480;  // glow 240 × 240; a dot's halo reaches well under 60 glow pixels
  struct Other {
    const char* name;
    int x0, y0, x1, y1;  // glow pixels
  };
  SoftwareBloom bloom;  // one for all frames: none may leave anything to the next
  auto frame = [&](const Other* other) {
    bloom.Begin(kSize, kSize);
    PixelTarget g = bloom.glow();
    auto fill = [&](int x0, int y0, int x1, int y1, std::uint32_t c) {
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) g.pixels[y * g.pitch + x] = c;
    };
    fill(30, 30, 33, 33, 0xFFFFD080u);
    if (other) fill(other->x0, other->y0, other->x1, other->y1, 0xFF80FFFFu);
    bloom.Blur();
    Canvas c(kSize, kSize);
    bloom.AddOnto(c.target(), 2.5f);
    return c;
  };
  const Canvas alone = frame(nullptr);
  EXPECT_GT(alone.At(70, 62) & 0xFF, 0u) << "the halo reaches past the dot";
  for (const Other& o :
       {Other{"same rows", 200, 28, 204, 34}, Other{"same columns", 28, 200, 34, 204},
        Other{"a row across", 0, 220, 240, 221}, Other{"a column down", 220, 0, 221, 240},
        Other{"corner", 236, 236, 240, 240}}) {
    const Canvas both = frame(&o);
    const Canvas again = frame(nullptr);
    int differ = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 240; ++x)
        differ += alone.At(x, y) != both.At(x, y) || alone.At(x, y) != again.At(x, y);
    EXPECT_EQ(differ, 0) << o.name;
  }
}

// Adding the bloom band by band, in any band height, gives the whole call's pixels, also after
// the bloom was last added at another strength.
TEST(SoftwareBloomTest, BandsAddWhatTheWholeCallAdds) {
  constexpr int kW = 203, kH = 117;  // odd sizes: the levels' last columns and rows are partial
  auto blurred = [](SoftwareBloom& bloom) {
    bloom.Begin(kW, kH);
    PixelTarget g = bloom.glow();
    auto fill = [&](int x0, int y0, int x1, int y1, std::uint32_t c) {
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) g.pixels[y * g.pitch + x] = c;
    };
    fill(0, 0, 3, 2, 0xFFFFFFFFu);                                    // the top-left corner
    fill(40, 20, 47, 31, 0xFF20C0FFu);                                // saturates the frame
    fill(g.width - 2, g.height - 1, g.width, g.height, 0xFF804010u);  // the last pixels
    fill(70, 5, 71, 6, 0xFF010101u);                                  // too faint to add
    bloom.Blur();
  };
  Canvas under(kW, kH);
  for (std::size_t i = 0; i < under.px.size(); ++i)
    under.px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  SoftwareBloom once, banding;
  blurred(once);
  blurred(banding);
  Canvas whole = under;
  once.AddOnto(whole.target(), 1.7f);
  EXPECT_FALSE(whole.px == under.px);
  for (int band : {1, 7, 16, kH}) {
    Canvas other = under;
    banding.AddOnto(other.target(), 0.4f);  // another strength in between
    Canvas banded = under;
    for (int y = 0; y < kH; y += band)
      banding.AddOnto(banded.target(), 1.7f, y, std::min(kH, y + band));
    EXPECT_TRUE(banded.px == whole.px) << "bands of " << band << " rows";
  }
}

}  // namespace
}  // namespace platform

#include "platform/render/internal/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Vectors of the compiler (SSE2 on x86-64, NEON on ARM; plain code elsewhere). Vector casts
// between them keep the bits.
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using I32x4 = std::int32_t __attribute__((vector_size(16)));
using F32x4 = float __attribute__((vector_size(16)));

// Blends one flat colour of alpha a (0..256) over a run of pixels, two channels per multiply.
void BlendRun(std::uint32_t* p, int n, std::uint32_t rgb, std::uint32_t a) {
  if (a >= 256) {
    std::fill_n(p, n, rgb | 0xFF000000u);
    return;
  }
  const std::uint32_t inv = 256 - a;
  const std::uint32_t srb = (rgb & 0xFF00FFu) * a, sg = (rgb & 0x00FF00u) * a;
  // Four pixels at a time, the rest one by one. A pixel's blue and red, and its green and
  // alpha, are each two 16-bit lanes, so one multiply serves two channels of four pixels.
  int i = 0;
  const U16x8 iv = U16x8{} + static_cast<std::uint16_t>(inv);
  const U16x8 srb4 = (U16x8)(U32x4{} + srb), sg4 = (U16x8)(U32x4{} + (sg >> 8));
  for (; i + 4 <= n; i += 4) {
    U32x4 d;
    __builtin_memcpy(&d, p + i, 16);
    const U16x8 rb = ((U16x8)(d & 0xFF00FFu) * iv + srb4) >> 8;
    const U16x8 ga = ((U16x8)((d >> 8) & 0xFF00FFu) * iv + sg4) & 0xFF00;
    const U32x4 out = (U32x4)rb | (U32x4)ga | 0xFF000000u;
    __builtin_memcpy(p + i, &out, 16);
  }
  for (; i < n; ++i) {
    const std::uint32_t d = p[i];
    const std::uint32_t rb = (((d & 0xFF00FFu) * inv + srb) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((d & 0x00FF00u) * inv + sg) >> 8) & 0x00FF00u;
    p[i] = 0xFF000000u | rb | g;
  }
}

// One pixel of a blend (a = 0..256) and of an addition, each channel of the sum saturating.
inline std::uint32_t BlendPixel(std::uint32_t d, std::uint32_t rgb, std::uint32_t a) {
  if (a >= 256) return rgb | 0xFF000000u;
  const std::uint32_t inv = 256 - a;
  const std::uint32_t rb = (((d & 0xFF00FFu) * inv + (rgb & 0xFF00FFu) * a) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((d & 0x00FF00u) * inv + (rgb & 0x00FF00u) * a) >> 8) & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

inline std::uint32_t AddPixel(std::uint32_t d, std::uint32_t rgb, std::uint32_t a) {
  const std::uint32_t arb = (((rgb & 0xFF00FFu) * a) >> 8) & 0xFF00FFu;
  const std::uint32_t ag = (((rgb & 0x00FF00u) * a) >> 8) & 0x00FF00u;
  std::uint32_t rb = (d & 0xFF00FFu) + arb;
  std::uint32_t over = rb & 0x01000100u;
  rb = (rb | (over - (over >> 8))) & 0xFF00FFu;
  std::uint32_t g = (d & 0x00FF00u) + ag;
  over = g & 0x00010000u;
  g = (g | (over - (over >> 8))) & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

// Adds rgb × a/256 onto a run of pixels, each channel saturating at 255.
void AddRun(std::uint32_t* p, int n, std::uint32_t rgb, std::uint32_t a) {
  for (int i = 0; i < n; ++i) p[i] = AddPixel(p[i], rgb, a);
}

inline std::uint32_t Alpha256(std::uint8_t a) {
  return a + (a >> 7);
}

// Four pixels of one colour over a texture, the same arithmetic as the pixel loop pixel by
// pixel: texel × colour / 255 (exact for products up to 255²), then blended or added; pixels
// whose alpha comes to 0 keep their old bytes. Lane k of texels is the texel of pixel k;
// blueRed and greenAlpha hold the colour's channels in the pairs of 16-bit lanes of BlendRun.
inline void ModulateFour(std::uint32_t* p, U32x4 texels, U16x8 blueRed, U16x8 greenAlpha,
                         BlendMode blend) {
  U32x4 d;
  __builtin_memcpy(&d, p, 16);
  auto div255 = [](U16x8 v) { return (v + 1 + (v >> 8)) >> 8; };
  const U16x8 srb = div255((U16x8)(texels & 0xFF00FFu) * blueRed);
  const U16x8 sga = div255((U16x8)((texels >> 8) & 0xFF00FFu) * greenAlpha);
  const U32x4 a = (U32x4)sga >> 16;
  const U32x4 a256 = a + (a >> 7);
  const U16x8 av = (U16x8)(a256 | (a256 << 16));
  const U16x8 drb = (U16x8)(d & 0xFF00FFu), dga = (U16x8)((d >> 8) & 0xFF00FFu);
  U32x4 out;
  if (blend == BlendMode::Additive) {
    // At most 510: a carry into the ninth bit saturates the low byte.
    auto saturate = [](U16x8 v) { return (v | ((v >> 8) * 255)) & 255; };
    const U16x8 rb = saturate(drb + ((srb * av) >> 8));
    const U16x8 g = saturate(dga + ((sga * av) >> 8));
    out = (U32x4)rb | ((U32x4)g << 8) | 0xFF000000u;
  } else {
    const U16x8 inv = 256 - av;
    const U16x8 rb = (drb * inv + srb * av) >> 8;
    const U16x8 ga = (dga * inv + sga * av) & 0xFF00;
    out = (U32x4)rb | (U32x4)ga | 0xFF000000u;
  }
  const U32x4 result = a == 0 ? d : out;
  __builtin_memcpy(p, &result, 16);
}

// ceil for the coordinate range of a frame, without the library call.
inline int Ceil(float v) {
  // K − floor(K − v) with K a power of two: a truncation and no branch. The clamp keeps far
  // away vertices (off screen) inside the range where that holds.
  constexpr double kOffset = 1 << 24;
  v = std::clamp(v, -1e7f, 1e7f);
  return (1 << 24) - static_cast<int>(kOffset - static_cast<double>(v));
}

// An edge walked from its upper end: x at a row centre yc is x0 + (yc − y0) · slope, the same
// arithmetic for every triangle that shares the edge.
struct Edge {
  float x0, y0, slope;
  Edge(float ax, float ay, float bx, float by)
      : x0(ax), y0(ay), slope(by > ay ? (bx - ax) / (by - ay) : 0.0f) {}
  [[nodiscard]] float At(float yc) const { return x0 + (yc - y0) * slope; }
};

struct Pt {
  float x, y;
};

inline float Cross(Pt a, Pt b, Pt c) {
  return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

struct Clip {
  int x0, y0, x1, y1;
};

// One flat-coloured convex polygon, a span per row: a fan of triangles drawn at once instead
// of a row setup per triangle per row. Edges are walked exactly like the triangle path walks
// them, so seams with neighbouring triangles stay tight.
void FillConvex(PixelTarget t, const Pt* p, int n, std::uint32_t rgb, std::uint32_t a256,
                BlendMode blend, const Clip& c) {
  auto above = [](Pt a, Pt b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
  int top = 0, bottom = 0;
  for (int i = 1; i < n; ++i) {
    if (above(p[i], p[top])) top = i;
    if (above(p[bottom], p[i])) bottom = i;
  }
  const int ys = std::max(c.y0, Ceil(p[top].y - 0.5f));
  const int ye = std::min(c.y1, Ceil(p[bottom].y - 0.5f));
  if (ys >= ye) return;
  auto next = [n](int i) { return i + 1 == n ? 0 : i + 1; };
  auto prev = [n](int i) { return i == 0 ? n - 1 : i - 1; };
  int fa = top, fb = next(top), ba = top, bb = prev(top);
  Edge ef(p[fa].x, p[fa].y, p[fb].x, p[fb].y), eb(p[ba].x, p[ba].y, p[bb].x, p[bb].y);
  for (int y = ys; y < ye; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    if (p[fb].y <= yc) {
      while (p[fb].y <= yc && fb != bottom) {
        fa = fb;
        fb = next(fb);
      }
      ef = Edge(p[fa].x, p[fa].y, p[fb].x, p[fb].y);
    }
    if (p[bb].y <= yc) {
      while (p[bb].y <= yc && bb != bottom) {
        ba = bb;
        bb = prev(bb);
      }
      eb = Edge(p[ba].x, p[ba].y, p[bb].x, p[bb].y);
    }
    const float xa = ef.At(yc), xb = eb.At(yc);
    const int px0 = std::max(c.x0, Ceil(std::min(xa, xb) - 0.5f));
    const int px1 = std::min(c.x1, Ceil(std::max(xa, xb) - 0.5f));
    if (px0 >= px1) continue;
    std::uint32_t* row = t.pixels + y * t.pitch + px0;
    if (blend == BlendMode::Additive)
      AddRun(row, px1 - px0, rgb, a256);
    else
      BlendRun(row, px1 - px0, rgb, a256);
  }
}

inline bool SameColor(const RenderVertex& a, const RenderVertex& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void SoftwareRasterizer::Clear(PixelTarget t, Rgba8 color) {
  const std::uint32_t c = Pack({color.r, color.g, color.b, 255});
  // Sixteen bytes a store, whatever the optimiser makes of a plain fill.
  const U32x4 four = U32x4{} + c;
  for (int y = 0; y < t.height; ++y) {
    std::uint32_t* p = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
    int x = 0;
    for (; x + 4 <= t.width; x += 4) std::memcpy(p + x, &four, sizeof four);
    for (; x < t.width; ++x) p[x] = c;
  }
}

void SoftwareRasterizer::DrawTriangles(PixelTarget t, std::span<const RenderVertex> vertices,
                                       std::span<const int> indices, BlendMode blend,
                                       const RectI* clip, float scale, const TextureView* texture) {
  if (texture && (texture->pixels == nullptr || texture->width <= 0 || texture->height <= 0))
    return;
  int cx0 = 0, cy0 = 0, cx1 = t.width, cy1 = t.height;
  if (clip) {
    // The clip is in output pixels; the target may be a scaled copy.
    cx0 = std::max(cx0, static_cast<int>(std::floor(clip->x * scale)));
    cy0 = std::max(cy0, static_cast<int>(std::floor(clip->y * scale)));
    cx1 = std::min(cx1, static_cast<int>(std::ceil((clip->x + clip->w) * scale)));
    cy1 = std::min(cy1, static_cast<int>(std::ceil((clip->y + clip->h) * scale)));
  }
  if (cx0 >= cx1 || cy0 >= cy1) return;
  const int nv = static_cast<int>(vertices.size());

  auto valid = [nv](int k) { return k >= 0 && k < nv; };
  const Clip clipBox{cx0, cy0, cx1, cy1};
  constexpr int kMaxFan = 64;
  Pt fan[kMaxFan];
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
    if (!valid(ia) || !valid(ib) || !valid(ic)) continue;
    const RenderVertex* v[3] = {&vertices[ia], &vertices[ib], &vertices[ic]};
    if (v[0]->a == 0 && v[1]->a == 0 && v[2]->a == 0) continue;

    // Flat triangles that continue a fan around ia ((ia, ic, next), ...) while the outline
    // stays convex are filled together as one polygon.
    if (!texture && SameColor(*v[0], *v[1]) && SameColor(*v[0], *v[2])) {
      int n = 0;
      for (const RenderVertex* q : v) fan[n++] = {q->x * scale, q->y * scale};
      const float turn = Cross(fan[0], fan[1], fan[2]);
      std::size_t j = i + 3;
      int last = ic;
      while (turn != 0 && n < kMaxFan && j + 2 < indices.size() && indices[j] == ia &&
             indices[j + 1] == last && valid(indices[j + 2]) &&
             SameColor(vertices[indices[j + 2]], *v[0])) {
        const RenderVertex& d = vertices[indices[j + 2]];
        const Pt q{d.x * scale, d.y * scale};
        const Pt a = fan[0], p1 = fan[1], pk = fan[n - 1], pk1 = fan[n - 2];
        const bool convex = Cross(a, pk, q) * turn > 0 && Cross(pk1, pk, q) * turn >= 0 &&
                            Cross(pk, q, a) * turn >= 0 && Cross(q, a, p1) * turn >= 0;
        if (!convex) break;
        fan[n++] = q;
        last = indices[j + 2];
        j += 3;
      }
      if (n > 3) {
        FillConvex(t, fan, n, Pack({v[0]->r, v[0]->g, v[0]->b, 0}), Alpha256(v[0]->a), blend,
                   clipBox);
        i = j - 3;
        continue;
      }
    }
    // Sort by y (then x) so every edge is always walked from the same end.
    auto less = [](const RenderVertex* p, const RenderVertex* q) {
      return p->y < q->y || (p->y == q->y && p->x < q->x);
    };
    if (less(v[1], v[0])) std::swap(v[0], v[1]);
    if (less(v[2], v[1])) std::swap(v[1], v[2]);
    if (less(v[1], v[0])) std::swap(v[0], v[1]);
    const float x0 = v[0]->x * scale, y0 = v[0]->y * scale;
    const float x1 = v[1]->x * scale, y1 = v[1]->y * scale;
    const float x2 = v[2]->x * scale, y2 = v[2]->y * scale;
    if (!(y2 > y0)) continue;
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (area == 0) continue;

    int ys = std::max(cy0, Ceil(y0 - 0.5f));
    const int ye = std::min(cy1, Ceil(y2 - 0.5f));
    if (ys >= ye) continue;

    const bool flat = v[0]->r == v[1]->r && v[0]->r == v[2]->r && v[0]->g == v[1]->g &&
                      v[0]->g == v[2]->g && v[0]->b == v[1]->b && v[0]->b == v[2]->b &&
                      v[0]->a == v[1]->a && v[0]->a == v[2]->a;
    const std::uint32_t rgb = Pack({v[0]->r, v[0]->g, v[0]->b, 0});
    const std::uint32_t a256 = Alpha256(v[0]->a);

    // Planes for what varies across the triangle: f(x, y) = f0 + ddx·(x − x0) + ddy·(y − y0).
    struct Plane {
      float f0, ddx, ddy;
      [[nodiscard]] float At(float dx, float dy) const { return f0 + ddx * dx + ddy * dy; }
    };
    const float inv = 1.0f / area;
    const float e1x = x1 - x0, e1y = y1 - y0, e2x = x2 - x0, e2y = y2 - y0;
    auto plane = [&](float f0, float f1, float f2) {
      const float d1 = f1 - f0, d2 = f2 - f0;
      return Plane{f0, (d1 * e2y - d2 * e1y) * inv, (d2 * e1x - d1 * e2x) * inv};
    };
    Plane ch[4] = {};
    if (!flat) {
      const std::uint8_t c[3][4] = {{v[0]->r, v[0]->g, v[0]->b, v[0]->a},
                                    {v[1]->r, v[1]->g, v[1]->b, v[1]->a},
                                    {v[2]->r, v[2]->g, v[2]->b, v[2]->a}};
      for (int k = 0; k < 4; ++k) ch[k] = plane(c[0][k], c[1][k], c[2][k]);
    }
    Plane pu{}, pv{};
    if (texture) {
      pu = plane(v[0]->u * texture->width, v[1]->u * texture->width, v[2]->u * texture->width);
      pv = plane(v[0]->v * texture->height, v[1]->v * texture->height, v[2]->v * texture->height);
    }

    const Edge longEdge(x0, y0, x2, y2), upper(x0, y0, x1, y1), lower(x1, y1, x2, y2);
    // Which side the long edge is on does not change down the triangle.
    const bool longIsLeft = area > 0;
    for (int y = ys; y < ye; ++y) {
      const float yc = static_cast<float>(y) + 0.5f;
      const float xl = longEdge.At(yc);
      const float xs = yc < y1 ? upper.At(yc) : lower.At(yc);
      const float lo = longIsLeft ? xl : xs, hi = longIsLeft ? xs : xl;
      const int px0 = std::max(cx0, Ceil(lo - 0.5f));
      const int px1 = std::min(cx1, Ceil(hi - 0.5f));
      if (px0 >= px1) continue;
      std::uint32_t* row = t.pixels + y * t.pitch;
      if (flat && !texture) {
        if (blend == BlendMode::Additive)
          AddRun(row + px0, px1 - px0, rgb, a256);
        else
          BlendRun(row + px0, px1 - px0, rgb, a256);
        continue;
      }
      const float dy = yc - y0;
      if (flat && texture) {
        // One colour over the texture: only the texel changes along the row. When v does not
        // change across the triangle (an upright quad), the texel row is found once.
        const std::uint32_t cr = v[0]->r, cg = v[0]->g, cb = v[0]->b, ca = v[0]->a;
        const int tw = texture->width, th = texture->height;
        const float fx0 = static_cast<float>(px0) + 0.5f - x0;
        const int rowTy = std::clamp(static_cast<int>(pv.At(fx0, dy)), 0, th - 1);
        const bool rowV = pv.ddx == 0;
        const U16x8 blueRed = (U16x8)(U32x4{} + (cb | (cr << 16)));
        const U16x8 greenAlpha = (U16x8)(U32x4{} + (cg | (ca << 16)));
        const float uRow = pu.ddy * dy, vRow = pv.ddy * dy;
        auto texel = [&](int x) {
          const float dx = static_cast<float>(x) + 0.5f - x0;
          const int tx = std::clamp(static_cast<int>(pu.f0 + pu.ddx * dx + uRow), 0, tw - 1);
          const int ty =
              rowV ? rowTy : std::clamp(static_cast<int>(pv.f0 + pv.ddx * dx + vRow), 0, th - 1);
          return texture->pixels[ty * tw + tx];
        };
        int x = px0;
        // Upright: four columns at once, lane by lane the arithmetic of texel().
        const std::uint32_t* texRow = texture->pixels + rowTy * tw;
        const F32x4 step = {0, 1, 2, 3};
        for (; rowV && x + 4 <= px1; x += 4) {
          const F32x4 dx = (static_cast<float>(x) + step) + 0.5f - x0;
          I32x4 tx = __builtin_convertvector(pu.f0 + pu.ddx * dx + uRow, I32x4);
          tx = tx < 0 ? I32x4{} : tx;
          tx = tx > tw - 1 ? I32x4{} + (tw - 1) : tx;
          const U32x4 texels = {texRow[tx[0]], texRow[tx[1]], texRow[tx[2]], texRow[tx[3]]};
          if (((texels[0] | texels[1] | texels[2] | texels[3]) >> 24) == 0) continue;
          ModulateFour(row + x, texels, blueRed, greenAlpha, blend);
        }
        for (; x + 4 <= px1; x += 4) {
          const U32x4 texels = {texel(x), texel(x + 1), texel(x + 2), texel(x + 3)};
          if (((texels[0] | texels[1] | texels[2] | texels[3]) >> 24) == 0) continue;
          ModulateFour(row + x, texels, blueRed, greenAlpha, blend);
        }
        for (; x < px1; ++x) {
          const std::uint32_t t = texel(x);
          const std::uint32_t a = ca * (t >> 24) / 255;
          if (a == 0) continue;
          const std::uint32_t c = ((cr * ((t >> 16) & 0xFFu) / 255) << 16) |
                                  ((cg * ((t >> 8) & 0xFFu) / 255) << 8) | (cb * (t & 0xFFu) / 255);
          const std::uint32_t a256 = Alpha256(static_cast<std::uint8_t>(a));
          row[x] = blend == BlendMode::Additive ? AddPixel(row[x], c, a256)
                                                : BlendPixel(row[x], c, a256);
        }
        continue;
      }
      for (int x = px0; x < px1; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - x0;
        auto at = [&](int k) {
          return static_cast<std::uint32_t>(std::clamp(ch[k].At(dx, dy) + 0.5f, 0.0f, 255.0f));
        };
        std::uint32_t cr = v[0]->r, cg = v[0]->g, cb = v[0]->b, ca = v[0]->a;
        if (!flat) cr = at(0), cg = at(1), cb = at(2), ca = at(3);
        if (texture) {
          const int tx = std::clamp(static_cast<int>(pu.At(dx, dy)), 0, texture->width - 1);
          const int ty = std::clamp(static_cast<int>(pv.At(dx, dy)), 0, texture->height - 1);
          const std::uint32_t texel = texture->pixels[ty * texture->width + tx];
          cr = cr * ((texel >> 16) & 0xFFu) / 255;
          cg = cg * ((texel >> 8) & 0xFFu) / 255;
          cb = cb * (texel & 0xFFu) / 255;
          ca = ca * (texel >> 24) / 255;
          if (ca == 0) continue;
        }
        const std::uint32_t c = (cr << 16) | (cg << 8) | cb;
        const std::uint32_t a = Alpha256(static_cast<std::uint8_t>(ca));
        row[x] = blend == BlendMode::Additive ? AddPixel(row[x], c, a) : BlendPixel(row[x], c, a);
      }
    }
  }
}

}  // namespace platform

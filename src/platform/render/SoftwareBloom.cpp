#include "platform/render/internal/SoftwareBloom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// GCC/Clang vector types: SSE2 on x86-64, NEON on ARM, plain code elsewhere.
using U8x8 = std::uint8_t __attribute__((vector_size(8)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U16x4 = std::uint16_t __attribute__((vector_size(8)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));
using U32x4 = std::uint32_t __attribute__((vector_size(16)));

constexpr int kLanes = 4;  // 16-bit lanes per pixel: blue, green, red, unused
// The blur's reach per level (a 5-tap kernel) plus one pixel for the bilinear resampling.
constexpr int kMargin = 3;

template <typename V>
V Load(const void* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename V>
void Store(void* p, V v) {
  std::memcpy(p, &v, sizeof v);
}

SoftwareBloom::Box Grow(SoftwareBloom::Box b, int by, int w, int h) {
  return {std::max(0, b.x0 - by), std::max(0, b.y0 - by), std::min(w, b.x1 + by),
          std::min(h, b.y1 + by)};
}

// The box of a level's pixels that a box of the level twice its size reaches.
SoftwareBloom::Box Halve(SoftwareBloom::Box b) {
  return {b.x0 >> 1, b.y0 >> 1, (b.x1 + 1) >> 1, (b.y1 + 1) >> 1};
}

SoftwareBloom::Box Union(SoftwareBloom::Box a, SoftwareBloom::Box b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void ZeroBox(std::vector<std::uint16_t>& px, int w, SoftwareBloom::Box b) {
  if (b.empty()) return;
  for (int y = b.y0; y < b.y1; ++y)
    std::memset(&px[(static_cast<std::size_t>(y) * w + b.x0) * kLanes], 0,
                static_cast<std::size_t>(b.x1 - b.x0) * kLanes * 2);
}

// Bilinear weights, in eighths, of a 4× enlargement: output pixel x lies between source pixels
// (x - 2) >> 2 and the next one, the next one weighing ((x - 2) & 3) × 2 + 1.
inline int QuarterLow(int x) {
  return (x - 2) >> 2;
}
inline int QuarterWeight(int x) {
  return ((x - 2) & 3) * 2 + 1;
}

// dst's four pixels += the four output pixels between source pixels n[0..3] and n[4..7]
// (bilinear, eighths 7:1, 5:3, 3:5, 1:7), each channel saturating. The source holds the
// amount × 8, at most 255 × 8.
inline void AddFour(std::uint8_t* dst, const std::uint16_t* n) {
#if defined(__SSE2__)
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(n));
  const __m128i near = _mm_unpacklo_epi64(p, p), far = _mm_unpackhi_epi64(p, p);
  const __m128i round = _mm_set1_epi16(32);
  const __m128i a = _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(near, _mm_set_epi16(5, 5, 5, 5, 7, 7, 7, 7)),
                                  _mm_mullo_epi16(far, _mm_set_epi16(3, 3, 3, 3, 1, 1, 1, 1))),
                    round),
      6);
  const __m128i b = _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(near, _mm_set_epi16(1, 1, 1, 1, 3, 3, 3, 3)),
                                  _mm_mullo_epi16(far, _mm_set_epi16(7, 7, 7, 7, 5, 5, 5, 5))),
                    round),
      6);
  __m128i* d = reinterpret_cast<__m128i*>(dst);
  _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), _mm_packus_epi16(a, b)));
#else
  const U16x8 p = Load<U16x8>(n);
  const U16x16 nearV =
      __builtin_shufflevector(p, p, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
  const U16x16 farV = __builtin_shufflevector(p, p, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7);
  const U16x16 wNear = {7, 7, 7, 7, 5, 5, 5, 5, 3, 3, 3, 3, 1, 1, 1, 1};
  const U16x16 wFar = {1, 1, 1, 1, 3, 3, 3, 3, 5, 5, 5, 5, 7, 7, 7, 7};
  U16x16 sum =
      __builtin_convertvector(Load<U8x16>(dst), U16x16) + ((nearV * wNear + farV * wFar + 32) >> 6);
  sum = sum > 255 ? U16x16{} + 255 : sum;
  Store(dst, __builtin_convertvector(sum, U8x16));
#endif
}

}  // namespace

void SoftwareBloom::Begin(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    glowW_ = (width + 1) / 2;
    glowH_ = (height + 1) / 2;
    glow_.assign(static_cast<std::size_t>(glowW_) * glowH_, 0xFF000000u);
    int w = glowW_, h = glowH_;
    for (Level& l : levels_) {
      w = (w + 1) / 2;
      h = (h + 1) / 2;
      l.w = w;
      l.h = h;
      l.px.assign(static_cast<std::size_t>(w) * h * kLanes, 0);
      l.scratch.assign(l.px.size(), 0);
      l.used = {};
    }
    row_.assign(static_cast<std::size_t>(levels_[0].w + 2) * kLanes, 0);
  } else if (!glowDrawn_.empty()) {
    const Box& b = glowDrawn_;
    SoftwareRasterizer::Clear(
        {&glow_[static_cast<std::size_t>(b.y0) * glowW_ + b.x0], b.x1 - b.x0, b.y1 - b.y0, glowW_},
        {0, 0, 0, 255});
  }
  glowDrawn_ = {};
}

PixelTarget SoftwareBloom::glow() {
  return {glow_.data(), glowW_, glowH_, glowW_};
}

// The box of glow pixels that are not black, scanning two pixels at a time.
void SoftwareBloom::FindGlow() {
  constexpr std::uint64_t kColour = 0x00FFFFFF00FFFFFFull;
  Box b{glowW_, glowH_, 0, 0};
  const int pairs = glowW_ / 2;
  for (int y = 0; y < glowH_; ++y) {
    const std::uint32_t* r = &glow_[static_cast<std::size_t>(y) * glowW_];
    auto lit = [&](int x) { return (r[x] & 0x00FFFFFFu) != 0; };
    int first = -1;
    for (int p = 0; p < pairs; ++p)
      if (Load<std::uint64_t>(r + 2 * p) & kColour) {
        first = lit(2 * p) ? 2 * p : 2 * p + 1;
        break;
      }
    if (first < 0) {
      if ((glowW_ & 1) == 0 || !lit(glowW_ - 1)) continue;
      first = glowW_ - 1;
    }
    int last = glowW_ - 1;
    while (!lit(last)) --last;
    b.x0 = std::min(b.x0, first);
    b.x1 = std::max(b.x1, last + 1);
    b.y0 = std::min(b.y0, y);
    b.y1 = y + 1;
  }
  glowDrawn_ = b.empty() ? Box{} : b;
}

// A [1 4 6 4 1] / 16 blur across and then down, over `area` (edges clamped; the level is zero
// outside it). Values stay below 2^12, so sixteen times them fits the lanes.
void SoftwareBloom::Soften(Level& l, Box area) {
  const int w = l.w;
  auto at = [&](std::vector<std::uint16_t>& v, int x, int y) {
    return &v[(static_cast<std::size_t>(y) * w + x) * kLanes];
  };
  for (int y = area.y0; y < area.y1; ++y) {
    const std::uint16_t* in = at(l.px, 0, y);
    std::uint16_t* out = at(l.scratch, 0, y);
    auto one = [&](int x) {
      auto tap = [&](int dx) { return Load<U16x4>(in + std::clamp(x + dx, 0, w - 1) * kLanes); };
      const U16x4 s = tap(-2) + tap(2) + (tap(-1) + tap(1)) * 4 + tap(0) * 6;
      Store(out + x * kLanes, static_cast<U16x4>((s + 8) >> 4));
    };
    int x = area.x0;
    for (; x < area.x1 && x < 2; ++x) one(x);
    for (; x + 1 < area.x1 && x + 3 < w; x += 2) {  // two pixels at a time
      const std::uint16_t* p = in + x * kLanes;
      const U16x8 s = Load<U16x8>(p - 8) + Load<U16x8>(p + 8) +
                      (Load<U16x8>(p - 4) + Load<U16x8>(p + 4)) * 4 + Load<U16x8>(p) * 6;
      Store(out + x * kLanes, static_cast<U16x8>((s + 8) >> 4));
    }
    for (; x < area.x1; ++x) one(x);
  }
  static const std::uint16_t kZero[8] = {};
  const int lanes = (area.x1 - area.x0) * kLanes;
  for (int y = area.y0; y < area.y1; ++y) {
    const std::uint16_t* r[5];
    for (int d = -2; d <= 2; ++d) {
      const int ry = std::clamp(y + d, 0, l.h - 1);
      r[d + 2] = ry >= area.y0 && ry < area.y1 ? at(l.scratch, area.x0, ry) : nullptr;
    }
    std::uint16_t* out = at(l.px, area.x0, y);
    int i = 0;
    auto row = [&](int k, int lane) { return r[k] ? r[k] + lane : kZero; };
    for (; i + 8 <= lanes; i += 8) {
      const U16x8 s = Load<U16x8>(row(0, i)) + Load<U16x8>(row(4, i)) +
                      (Load<U16x8>(row(1, i)) + Load<U16x8>(row(3, i))) * 4 +
                      Load<U16x8>(row(2, i)) * 6;
      Store(out + i, static_cast<U16x8>((s + 8) >> 4));
    }
    for (; i < lanes; i += 4) {
      const U16x4 s = Load<U16x4>(row(0, i)) + Load<U16x4>(row(4, i)) +
                      (Load<U16x4>(row(1, i)) + Load<U16x4>(row(3, i))) * 4 +
                      Load<U16x4>(row(2, i)) * 6;
      Store(out + i, static_cast<U16x4>((s + 8) >> 4));
    }
  }
}

void SoftwareBloom::Blur() {
  scaledK_ = -1;
  FindGlow();
  for (Level& l : levels_) {
    ZeroBox(l.px, l.w, l.used);
    l.used = {};
  }
  if (glowDrawn_.empty()) return;

  // Down: the glow averaged 2×2 into the first level, each next level the previous one
  // averaged 2×2; each softened where its content reaches.
  Box reach[kLevels];
  Box src = glowDrawn_;
  for (int i = 0; i < kLevels; ++i) {
    Level& l = levels_[i];
    const Box area = Grow(Halve(src), kMargin, l.w, l.h);
    reach[i] = area;
    for (int y = area.y0; y < area.y1; ++y) {
      std::uint16_t* out = &l.px[(static_cast<std::size_t>(y) * l.w + area.x0) * kLanes];
      if (i == 0) {
        const std::uint32_t* r0 = &glow_[static_cast<std::size_t>(2 * y) * glowW_];
        const std::uint32_t* r1 =
            &glow_[static_cast<std::size_t>(std::min(2 * y + 1, glowH_ - 1)) * glowW_];
        for (int x = area.x0; x < area.x1; ++x, out += kLanes) {
          const int sx0 = 2 * x, sx1 = std::min(2 * x + 1, glowW_ - 1);
          const std::uint32_t p[4] = {r0[sx0], r0[sx1], r1[sx0], r1[sx1]};
          // Four pixels' channels summed, × 2: the average × 8.
          const U16x8 v = __builtin_convertvector(Load<U8x8>(&p[0]), U16x8) +
                          __builtin_convertvector(Load<U8x8>(&p[2]), U16x8);
          U16x4 s = (__builtin_shufflevector(v, v, 0, 1, 2, 3) +
                     __builtin_shufflevector(v, v, 4, 5, 6, 7))
                    << 1;
          s[3] = 0;
          Store(out, s);
        }
      } else {
        const Level& p = levels_[i - 1];
        const std::uint16_t* r0 = &p.px[static_cast<std::size_t>(2 * y) * p.w * kLanes];
        const std::uint16_t* r1 =
            &p.px[static_cast<std::size_t>(std::min(2 * y + 1, p.h - 1)) * p.w * kLanes];
        for (int x = area.x0; x < area.x1; ++x, out += kLanes) {
          const int sx0 = 2 * x * kLanes, sx1 = std::min(2 * x + 1, p.w - 1) * kLanes;
          const U16x4 s = Load<U16x4>(r0 + sx0) + Load<U16x4>(r0 + sx1) + Load<U16x4>(r1 + sx0) +
                          Load<U16x4>(r1 + sx1);
          Store(out, static_cast<U16x4>((s + 2) >> 2));
        }
      }
    }
    Soften(l, area);
    src = area;
  }

  // Up: each level resampled bilinearly onto the one above it and added there, over the
  // larger of the two reaches.
  Box covered = reach[kLevels - 1];
  for (int i = kLevels - 2; i >= 0; --i) {
    Level& dst = levels_[i];
    const Level& s = levels_[i + 1];
    levels_[i + 1].used = covered;
    const Box area = Union(
        Grow({2 * covered.x0, 2 * covered.y0, 2 * covered.x1, 2 * covered.y1}, 1, dst.w, dst.h),
        reach[i]);
    const int c0 = std::max(0, (area.x0 >> 1) - 1), c1 = std::min(s.w, ((area.x1 + 1) >> 1) + 1);
    for (int y = area.y0; y < area.y1; ++y) {
      // The two source rows and their weights (quarters).
      const int m = y >> 1;
      const int ya = std::clamp((y & 1) ? m : m - 1, 0, s.h - 1);
      const int yb = std::clamp((y & 1) ? m + 1 : m, 0, s.h - 1);
      const std::uint16_t wa = (y & 1) ? 3 : 1, wb = (y & 1) ? 1 : 3;
      const std::uint16_t* ra = &s.px[static_cast<std::size_t>(ya) * s.w * kLanes];
      const std::uint16_t* rb = &s.px[static_cast<std::size_t>(yb) * s.w * kLanes];
      for (int c = c0; c < c1; ++c) {
        const U16x4 v =
            (Load<U16x4>(ra + c * kLanes) * wa + Load<U16x4>(rb + c * kLanes) * wb + 2) >> 2;
        Store(&row_[static_cast<std::size_t>(c) * kLanes], v);
      }
      std::uint16_t* out = &dst.px[(static_cast<std::size_t>(y) * dst.w) * kLanes];
      for (int x = area.x0; x < area.x1; ++x) {
        const int j = x >> 1;
        const int jn = std::clamp((x & 1) ? j + 1 : j - 1, 0, s.w - 1);
        const U16x4 near = Load<U16x4>(&row_[static_cast<std::size_t>(j) * kLanes]);
        const U16x4 far = Load<U16x4>(&row_[static_cast<std::size_t>(jn) * kLanes]);
        const U16x4 add = (near * 3 + far + 2) >> 2;
        Store(out + x * kLanes, static_cast<U16x4>(Load<U16x4>(out + x * kLanes) + add));
      }
    }
    covered = area;
  }
  levels_[0].used = covered;
}

void SoftwareBloom::AddOnto(PixelTarget frame, float strength) {
  AddOnto(frame, strength, 0, frame.height);
}

// The level × strength into its scratch: the amount to add × 8, capped where the frame
// saturates anyway, and zero where it would add nothing after rounding. Each row notes the
// columns it adds to. Done once per Blur() and strength, however many bands then add it.
void SoftwareBloom::Scale(int k64) {
  if (scaledK_ == k64) return;
  scaledK_ = k64;
  Level& l = levels_[0];
  spans_.resize(static_cast<std::size_t>(l.h) * 2);
  // One pixel more all round (zeros there): the resampling reads that far.
  const Box g = Grow(l.used, 1, l.w, l.h);
  const auto k = static_cast<std::uint32_t>(k64);
  for (int y = g.y0; y < g.y1; ++y) {
    const std::size_t at = (static_cast<std::size_t>(y) * l.w + g.x0) * kLanes;
    int first = g.x1, last = g.x0 - 1;
    for (int x = g.x0; x < g.x1; ++x) {
      const std::size_t i = at + static_cast<std::size_t>(x - g.x0) * kLanes;
      U32x4 t = (__builtin_convertvector(Load<U16x4>(&l.px[i]), U32x4) * k + 32) >> 6;
      t = t > 2040u ? U32x4{} + 2040u : t;
      t = t < 4u ? U32x4{} : t;
      const U16x4 v = __builtin_convertvector(t, U16x4);
      Store(&l.scratch[i], v);
      if (Load<std::uint64_t>(&v) != 0) {
        first = std::min(first, x);
        last = x;
      }
    }
    spans_[2 * y] = first;
    spans_[2 * y + 1] = last + 1;
  }
}

void SoftwareBloom::AddOnto(PixelTarget frame, float strength, int rowBegin, int rowEnd) {
  const int k64 = static_cast<int>(std::lround(std::clamp(strength, 0.0f, 4.0f) * 64.0f));
  Level& l = levels_[0];
  const Box u = l.used;
  if (k64 <= 0 || u.empty()) return;
  // Output pixels that the used part of the level reaches through the 4× resampling.
  const int x0 = std::max(0, 4 * u.x0 - 2), x1 = std::min(frame.width, 4 * u.x1 + 2);
  const int y0 = std::max({0, 4 * u.y0 - 2, rowBegin});
  const int y1 = std::min({frame.height, 4 * u.y1 + 2, rowEnd});
  if (x0 >= x1 || y0 >= y1) return;
  Scale(k64);

  // Source columns j0 .. j1 (row_ holds column j at j - j0; those off the level repeat its edge).
  const int j0 = QuarterLow(x0), j1 = QuarterLow(x1 - 1) + 1;
  const int c0 = std::max(j0, 0), c1 = std::min(j1, l.w - 1);
  const int lanes = (c1 - c0 + 1) * kLanes;
  std::uint16_t* t = row_.data();
  std::uint16_t* tc = t + (c0 - j0) * kLanes;
  for (int y = y0; y < y1; ++y) {
    const int r0 = std::clamp(QuarterLow(y), 0, l.h - 1);
    const int r1 = std::clamp(QuarterLow(y) + 1, 0, l.h - 1);
    // Only the columns the two rows add to (and the resampling's reach around them).
    const int s0 = std::min(spans_[2 * r0], spans_[2 * r1]);
    const int s1 = std::max(spans_[2 * r0 + 1], spans_[2 * r1 + 1]);
    if (s0 >= s1) continue;
    const int xs = std::max(x0, 4 * s0 - 2), xe = std::min(x1, 4 * s1 + 2);
    const auto w1 = static_cast<std::uint16_t>(QuarterWeight(y));
    const auto w0 = static_cast<std::uint16_t>(8 - w1);
    const std::uint16_t* a = &l.scratch[(static_cast<std::size_t>(r0) * l.w + c0) * kLanes];
    const std::uint16_t* b = &l.scratch[(static_cast<std::size_t>(r1) * l.w + c0) * kLanes];
    // The row between the two source rows.
    int i = 0;
    for (; i + 8 <= lanes; i += 8)
      Store(tc + i,
            static_cast<U16x8>((Load<U16x8>(a + i) * w0 + Load<U16x8>(b + i) * w1 + 4) >> 3));
    for (; i < lanes; i += 4)
      Store(tc + i,
            static_cast<U16x4>((Load<U16x4>(a + i) * w0 + Load<U16x4>(b + i) * w1 + 4) >> 3));
    if (j0 < c0) std::memcpy(t, tc, kLanes * 2);
    if (j1 > c1) std::memcpy(t + (j1 - j0) * kLanes, t + (c1 - j0) * kLanes, kLanes * 2);

    auto* dst = reinterpret_cast<std::uint8_t*>(frame.pixels +
                                                static_cast<std::ptrdiff_t>(y) * frame.pitch);
    auto one = [&](int x) {
      const std::uint16_t* n = t + (QuarterLow(x) - j0) * kLanes;
      const auto wf = static_cast<std::uint16_t>(QuarterWeight(x));
      const U16x4 add = (Load<U16x4>(n) * static_cast<std::uint16_t>(8 - wf) +
                         Load<U16x4>(n + kLanes) * wf + 32) >>
                        6;
      for (int c = 0; c < 3; ++c)
        dst[4 * x + c] = static_cast<std::uint8_t>(std::min(255, dst[4 * x + c] + add[c]));
    };
    int x = xs;
    for (; x < xe && ((x - 2) & 3) != 0; ++x) one(x);
    // Four output pixels share their two source columns.
    for (; x + 4 <= xe; x += 4) {
      const std::uint16_t* n = t + (QuarterLow(x) - j0) * kLanes;
      if ((Load<std::uint64_t>(n) | Load<std::uint64_t>(n + kLanes)) != 0) AddFour(dst + 4 * x, n);
    }
    for (; x < xe; ++x) one(x);
  }
}

}  // namespace platform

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
// Whether any bit of a 16-byte vector is set.
template <typename V>
bool Any(V v) {
  static_assert(sizeof v == 16);
  return (Load<std::uint64_t>(&v) | Load<std::uint64_t>(reinterpret_cast<const char*>(&v) + 8)) !=
         0;
}
// The low or high eight bytes of a vector, widened to 16-bit lanes.
inline U16x8 WidenLow(U8x16 v) {
  return __builtin_convertvector(__builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7), U16x8);
}
inline U16x8 WidenHigh(U8x16 v) {
  return __builtin_convertvector(__builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15),
                                 U16x8);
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
  // near × (8 - w) + far × w as near × 8 + (far - near) × w: the lanes wrap, the sum does not.
  const __m128i base = _mm_add_epi16(_mm_slli_epi16(near, 3), _mm_set1_epi16(32));
  const __m128i step = _mm_sub_epi16(far, near);
  const __m128i a = _mm_srli_epi16(
      _mm_add_epi16(base, _mm_mullo_epi16(step, _mm_set_epi16(3, 3, 3, 3, 1, 1, 1, 1))), 6);
  const __m128i b = _mm_srli_epi16(
      _mm_add_epi16(base, _mm_mullo_epi16(step, _mm_set_epi16(7, 7, 7, 7, 5, 5, 5, 5))), 6);
  __m128i* d = reinterpret_cast<__m128i*>(dst);
  _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), _mm_packus_epi16(a, b)));
#else
  const U16x8 p = Load<U16x8>(n);
  const U16x16 nearV =
      __builtin_shufflevector(p, p, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
  const U16x16 farV = __builtin_shufflevector(p, p, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7);
  const U16x16 wFar = {1, 1, 1, 1, 3, 3, 3, 3, 5, 5, 5, 5, 7, 7, 7, 7};
  U16x16 sum = __builtin_convertvector(Load<U8x16>(dst), U16x16) +
               (((nearV << 3) + (farV - nearV) * wFar + 32) >> 6);
  sum = sum > 255 ? U16x16{} + 255 : sum;
  Store(dst, __builtin_convertvector(sum, U8x16));
#endif
}

// Two pixels (eight lanes) × k64 / 64: the amount to add × 8, capped at 2040 where the frame
// saturates anyway, and zero below 4 where it would add nothing after rounding.
inline U16x8 ScaleTwo(U16x8 v, std::uint16_t k64) {
#if defined(__SSE2__)
  // The level's values stay below 2^13 and k64 is at most 256, so (v × 8) × (k64 × 128) / 2^16
  // is v × k64 / 64 rounded down, and bit 5 of v × k64 rounds it.
  const __m128i p = reinterpret_cast<__m128i>(v), k = _mm_set1_epi16(static_cast<short>(k64));
  const __m128i down = _mm_mulhi_epu16(_mm_slli_epi16(p, 3), _mm_slli_epi16(k, 7));
  const __m128i half = _mm_and_si128(_mm_srli_epi16(_mm_mullo_epi16(p, k), 5), _mm_set1_epi16(1));
  // Below 2^15 before the cap, so the signed minimum and comparison are exact.
  __m128i t = _mm_min_epi16(_mm_add_epi16(down, half), _mm_set1_epi16(2040));
  t = _mm_and_si128(t, _mm_cmpgt_epi16(t, _mm_set1_epi16(3)));
  return reinterpret_cast<U16x8>(t);
#else
  using U32x8 = std::uint32_t __attribute__((vector_size(32)));
  U32x8 t = (__builtin_convertvector(v, U32x8) * k64 + 32) >> 6;
  t = t > 2040u ? U32x8{} + 2040u : t;
  t = t < 4u ? U32x8{} : t;
  return __builtin_convertvector(t, U16x8);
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
      l.spans.assign(static_cast<std::size_t>(h) * 2, 0);
      l.softSpans.assign(l.spans.size(), 0);
      l.used = {};
    }
    row_.assign(static_cast<std::size_t>(levels_[0].w + 2) * kLanes, 0);
    glowSpans_.assign(static_cast<std::size_t>(glowH_) * 2, 0);
  } else {
    for (int y = glowDrawn_.y0; y < glowDrawn_.y1; ++y) {
      std::uint32_t* r = &glow_[static_cast<std::size_t>(y) * glowW_];
      std::fill(r + glowSpans_[2 * y], r + glowSpans_[2 * y + 1], 0xFF000000u);
    }
  }
  glowDrawn_ = {};
}

PixelTarget SoftwareBloom::glow() {
  return {glow_.data(), glowW_, glowH_, glowW_};
}

// The box of glow pixels that are not black, and each row's columns from its first to its
// last lit pixel; sixteen pixels a test where the row is black.
void SoftwareBloom::FindGlow() {
  constexpr int kBlock = 16;
  Box b{glowW_, glowH_, 0, 0};
  const int blocks = glowW_ / kBlock;
  for (int y = 0; y < glowH_; ++y) {
    const std::uint32_t* r = &glow_[static_cast<std::size_t>(y) * glowW_];
    auto lit = [&](int x) { return (r[x] & 0x00FFFFFFu) != 0; };
    auto litBlock = [&](int i) {
      const std::uint32_t* p = r + i * kBlock;
      const U32x4 v =
          (Load<U32x4>(p) | Load<U32x4>(p + 4) | Load<U32x4>(p + 8) | Load<U32x4>(p + 12)) &
          0x00FFFFFFu;
      return Any(v);
    };
    int first = -1;
    int i = 0;
    while (i < blocks && !litBlock(i)) ++i;
    for (int x = i * kBlock; x < glowW_; ++x)
      if (lit(x)) {
        first = x;
        break;
      }
    glowSpans_[2 * y] = glowSpans_[2 * y + 1] = 0;
    if (first < 0) continue;
    int last = glowW_ - 1;
    while (last >= blocks * kBlock && !lit(last)) --last;
    if (last < blocks * kBlock) {
      int j = last / kBlock;
      while (!litBlock(j)) --j;
      last = j * kBlock + kBlock - 1;
      while (!lit(last)) --last;
    }
    glowSpans_[2 * y] = first;
    glowSpans_[2 * y + 1] = last + 1;
    b.x0 = std::min(b.x0, first);
    b.x1 = std::max(b.x1, last + 1);
    b.y0 = std::min(b.y0, y);
    b.y1 = y + 1;
  }
  glowDrawn_ = b.empty() ? Box{} : b;
}

// A [1 4 6 4 1] / 16 blur across and then down, over `area` (edges clamped; the level is zero
// outside it) and within that over each row's span. Values stay below 2^12, so sixteen times
// them fits the lanes.
void SoftwareBloom::Soften(Level& l, Box area) {
  const int w = l.w;
  auto at = [&](std::vector<std::uint16_t>& v, int x, int y) {
    return &v[(static_cast<std::size_t>(y) * w + x) * kLanes];
  };
  // Across: each lit row over its span and the blur's reach around it (into softSpans), zero
  // over the rest of the area.
  for (int y = area.y0; y < area.y1; ++y) {
    int& h0 = l.softSpans[2 * y];
    int& h1 = l.softSpans[2 * y + 1];
    h0 = h1 = 0;
    if (l.spans[2 * y] >= l.spans[2 * y + 1]) continue;
    h0 = std::max(area.x0, l.spans[2 * y] - 2);
    h1 = std::min(area.x1, l.spans[2 * y + 1] + 2);
    const std::uint16_t* in = at(l.px, 0, y);
    std::uint16_t* out = at(l.scratch, 0, y);
    std::memset(out + area.x0 * kLanes, 0, static_cast<std::size_t>(h0 - area.x0) * kLanes * 2);
    std::memset(out + h1 * kLanes, 0, static_cast<std::size_t>(area.x1 - h1) * kLanes * 2);
    auto one = [&](int x) {
      auto tap = [&](int dx) { return Load<U16x4>(in + std::clamp(x + dx, 0, w - 1) * kLanes); };
      const U16x4 s = tap(-2) + tap(2) + (tap(-1) + tap(1)) * 4 + tap(0) * 6;
      Store(out + x * kLanes, static_cast<U16x4>((s + 8) >> 4));
    };
    int x = h0;
    for (; x < h1 && x < 2; ++x) one(x);
    for (; x + 1 < h1 && x + 3 < w; x += 2) {  // two pixels at a time
      const std::uint16_t* p = in + x * kLanes;
      const U16x8 s = Load<U16x8>(p - 8) + Load<U16x8>(p + 8) +
                      (Load<U16x8>(p - 4) + Load<U16x8>(p + 4)) * 4 + Load<U16x8>(p) * 6;
      Store(out + x * kLanes, static_cast<U16x8>((s + 8) >> 4));
    }
    for (; x < h1; ++x) one(x);
  }
  // Down: each row over the spans of the five it gathers (none lit: it stays zero), which
  // become its span.
  static const std::uint16_t kZero[8] = {};
  for (int y = area.y0; y < area.y1; ++y) {
    const std::uint16_t* r[5];
    int v0 = area.x1, v1 = area.x0;
    for (int d = -2; d <= 2; ++d) {
      const int ry = std::clamp(y + d, 0, l.h - 1);
      const bool lit =
          ry >= area.y0 && ry < area.y1 && l.softSpans[2 * ry] < l.softSpans[2 * ry + 1];
      r[d + 2] = lit ? at(l.scratch, 0, ry) : nullptr;
      if (lit) {
        v0 = std::min(v0, l.softSpans[2 * ry]);
        v1 = std::max(v1, l.softSpans[2 * ry + 1]);
      }
    }
    if (v0 >= v1) {
      l.spans[2 * y] = l.spans[2 * y + 1] = 0;
      continue;
    }
    l.spans[2 * y] = v0;
    l.spans[2 * y + 1] = v1;
    std::uint16_t* out = at(l.px, 0, y);
    int i = v0 * kLanes;
    const int end = v1 * kLanes;
    auto row = [&](int k, int lane) { return r[k] ? r[k] + lane : kZero; };
    for (; i + 8 <= end; i += 8) {
      const U16x8 s = Load<U16x8>(row(0, i)) + Load<U16x8>(row(4, i)) +
                      (Load<U16x8>(row(1, i)) + Load<U16x8>(row(3, i))) * 4 +
                      Load<U16x8>(row(2, i)) * 6;
      Store(out + i, static_cast<U16x8>((s + 8) >> 4));
    }
    for (; i < end; i += 4) {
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
    for (int y = l.used.y0; y < l.used.y1; ++y)
      std::memset(&l.px[(static_cast<std::size_t>(y) * l.w + l.spans[2 * y]) * kLanes], 0,
                  static_cast<std::size_t>(l.end(y) - l.spans[2 * y]) * kLanes * 2);
    l.used = {};
    std::fill(l.spans.begin(), l.spans.end(), 0);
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
        // Only the columns under the two rows' lit pixels: the rest of the level is zero.
        auto firstLit = [&](int gy) {
          return glowSpans_[2 * gy] < glowSpans_[2 * gy + 1] ? glowSpans_[2 * gy] : glowW_;
        };
        const int ya = 2 * y, yb = std::min(2 * y + 1, glowH_ - 1);
        const int lo = std::min(firstLit(ya), firstLit(yb));
        const int hi = std::max(glowSpans_[2 * ya + 1], glowSpans_[2 * yb + 1]);
        if (lo >= hi) continue;
        const int xe = std::min(area.x1, (hi + 1) / 2);
        int x = std::max(area.x0, lo / 2);
        l.spans[2 * y] = x;
        l.spans[2 * y + 1] = xe;
        // One pixel: four glow pixels' channels summed, × 2: the average × 8.
        auto one = [&](int x) {
          const int sx0 = 2 * x, sx1 = std::min(2 * x + 1, glowW_ - 1);
          const std::uint32_t p[4] = {r0[sx0], r0[sx1], r1[sx0], r1[sx1]};
          const U16x8 v = __builtin_convertvector(Load<U8x8>(&p[0]), U16x8) +
                          __builtin_convertvector(Load<U8x8>(&p[2]), U16x8);
          U16x4 s = (__builtin_shufflevector(v, v, 0, 1, 2, 3) +
                     __builtin_shufflevector(v, v, 4, 5, 6, 7))
                    << 1;
          s[3] = 0;
          Store(out + (x - area.x0) * kLanes, s);
        };
        // Two at a time while four whole glow columns lie under them.
        for (; x + 2 <= xe && 2 * x + 4 <= glowW_; x += 2) {
          const U8x16 a = Load<U8x16>(r0 + 2 * x), b = Load<U8x16>(r1 + 2 * x);
          const U16x8 left = WidenLow(a) + WidenLow(b), right = WidenHigh(a) + WidenHigh(b);
          const U16x8 sum = __builtin_shufflevector(left, right, 0, 1, 2, 3, 8, 9, 10, 11) +
                            __builtin_shufflevector(left, right, 4, 5, 6, 7, 12, 13, 14, 15);
          const U16x8 keep = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
          Store(out + (x - area.x0) * kLanes, static_cast<U16x8>((sum << 1) & keep));
        }
        for (; x < xe; ++x) one(x);
      } else {
        const Level& p = levels_[i - 1];
        // The columns under the two rows' spans.
        const int ya = 2 * y, yb = std::min(2 * y + 1, p.h - 1);
        const int lo = std::min(p.first(ya), p.first(yb)), hi = std::max(p.end(ya), p.end(yb));
        if (lo >= hi) continue;
        const int xs = std::max(area.x0, lo >> 1), xe = std::min(area.x1, (hi + 1) >> 1);
        l.spans[2 * y] = xs;
        l.spans[2 * y + 1] = xe;
        const std::uint16_t* r0 = &p.px[static_cast<std::size_t>(ya) * p.w * kLanes];
        const std::uint16_t* r1 = &p.px[static_cast<std::size_t>(yb) * p.w * kLanes];
        out += (xs - area.x0) * kLanes;
        for (int x = xs; x < xe; ++x, out += kLanes) {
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
  // larger of the two reaches and within that where the source rows' spans reach, which the
  // spans above grow to hold.
  Box covered = reach[kLevels - 1];
  for (int i = kLevels - 2; i >= 0; --i) {
    Level& dst = levels_[i];
    const Level& s = levels_[i + 1];
    levels_[i + 1].used = covered;
    const Box area = Union(
        Grow({2 * covered.x0, 2 * covered.y0, 2 * covered.x1, 2 * covered.y1}, 1, dst.w, dst.h),
        reach[i]);
    for (int y = area.y0; y < area.y1; ++y) {
      // The two source rows and their weights (quarters).
      const int m = y >> 1;
      const int ya = std::clamp((y & 1) ? m : m - 1, 0, s.h - 1);
      const int yb = std::clamp((y & 1) ? m + 1 : m, 0, s.h - 1);
      const std::uint16_t wa = (y & 1) ? 3 : 1, wb = (y & 1) ? 1 : 3;
      const std::uint16_t* ra = &s.px[static_cast<std::size_t>(ya) * s.w * kLanes];
      const std::uint16_t* rb = &s.px[static_cast<std::size_t>(yb) * s.w * kLanes];
      // Only under the source rows' spans (and the resampling's reach around them).
      const int u0 = std::min(s.first(ya), s.first(yb)), u1 = std::max(s.end(ya), s.end(yb));
      if (u0 >= u1) continue;
      const int c0 = std::max(0, u0 - 1), c1 = std::min(s.w, u1 + 1);
      const int xs = std::max(0, 2 * u0 - 1), xe = std::min(dst.w, 2 * u1 + 1);
      dst.Widen(y, xs, xe);
      int c = c0;
      for (; c + 2 <= c1; c += 2)
        Store(
            &row_[static_cast<std::size_t>(c) * kLanes],
            static_cast<U16x8>(
                (Load<U16x8>(ra + c * kLanes) * wa + Load<U16x8>(rb + c * kLanes) * wb + 2) >> 2));
      for (; c < c1; ++c)
        Store(
            &row_[static_cast<std::size_t>(c) * kLanes],
            static_cast<U16x4>(
                (Load<U16x4>(ra + c * kLanes) * wa + Load<U16x4>(rb + c * kLanes) * wb + 2) >> 2));
      std::uint16_t* out = &dst.px[(static_cast<std::size_t>(y) * dst.w) * kLanes];
      auto one = [&](int x) {
        const int j = x >> 1;
        const int jn = std::clamp((x & 1) ? j + 1 : j - 1, 0, s.w - 1);
        const U16x4 near = Load<U16x4>(&row_[static_cast<std::size_t>(j) * kLanes]);
        const U16x4 far = Load<U16x4>(&row_[static_cast<std::size_t>(jn) * kLanes]);
        const U16x4 add = (near * 3 + far + 2) >> 2;
        Store(out + x * kLanes, static_cast<U16x4>(Load<U16x4>(out + x * kLanes) + add));
      };
      int x = xs;
      for (; x < xe && ((x & 1) != 0 || x < 2); ++x) one(x);
      // Two at a time where both neighbours of their source column are on the level: the
      // even pixel leans to the column before, the odd one to the column after.
      const int pairsEnd = std::min(xe, 2 * (s.w - 1));
      for (; x + 2 <= pairsEnd; x += 2) {
        const std::uint16_t* c = &row_[static_cast<std::size_t>(x / 2 - 1) * kLanes];
        const U16x8 before = Load<U16x8>(c), after = Load<U16x8>(c + kLanes);
        const U16x8 near = __builtin_shufflevector(after, after, 0, 1, 2, 3, 0, 1, 2, 3);
        const U16x8 far = __builtin_shufflevector(before, after, 0, 1, 2, 3, 12, 13, 14, 15);
        Store(out + x * kLanes,
              static_cast<U16x8>(Load<U16x8>(out + x * kLanes) + ((near * 3 + far + 2) >> 2)));
      }
      for (; x < xe; ++x) one(x);
    }
    covered = area;
  }
  levels_[0].used = covered;
}

void SoftwareBloom::AddOnto(PixelTarget frame, float strength) {
  AddOnto(frame, strength, 0, frame.height);
}

// The level × strength into its scratch (see ScaleTwo). Each row notes the columns it adds
// to. Done once per Blur() and strength, however many bands then add it.
void SoftwareBloom::Scale(int k64) {
  if (scaledK_ == k64) return;
  scaledK_ = k64;
  Level& l = levels_[0];
  spans_.resize(static_cast<std::size_t>(l.h) * 2);
  // One pixel more all round (zeros there): the resampling reads that far.
  const Box g = Grow(l.used, 1, l.w, l.h);
  const auto k = static_cast<std::uint16_t>(k64);
  for (int y = g.y0; y < g.y1; ++y) {
    const std::uint16_t* in = &l.px[(static_cast<std::size_t>(y) * l.w) * kLanes];
    std::uint16_t* out = &l.scratch[(static_cast<std::size_t>(y) * l.w) * kLanes];
    int first = g.x1, last = g.x0 - 1;
    // A row is resampled together with the rows next to it, so it is scaled over their
    // spans too.
    const int above = std::max(0, y - 1), below = std::min(l.h - 1, y + 1);
    const int lo = std::min({l.first(above), l.first(y), l.first(below)});
    const int hi = std::max({l.end(above), l.end(y), l.end(below)});
    spans_[2 * y] = spans_[2 * y + 1] = 0;
    if (lo >= hi) continue;
    const int x0 = std::max(g.x0, lo - 1), x1 = std::min(g.x1, hi + 1);
    auto note = [&](int x, U16x8 v, int half) {
      if ((Load<std::uint64_t>(reinterpret_cast<const std::uint16_t*>(&v) + 4 * half)) == 0) return;
      first = std::min(first, x);
      last = x;
    };
    int x = x0;
    for (; x + 2 <= x1; x += 2) {
      const U16x8 v = ScaleTwo(Load<U16x8>(in + x * kLanes), k);
      Store(out + x * kLanes, v);
      if (Any(v)) {
        note(x, v, 0);
        note(x + 1, v, 1);
      }
    }
    if (x < x1) {  // the last, odd pixel
      U16x8 v{};
      std::memcpy(&v, in + x * kLanes, kLanes * 2);
      v = ScaleTwo(v, k);
      std::memcpy(out + x * kLanes, &v, kLanes * 2);
      note(x, v, 0);
    }
    spans_[2 * y] = first;
    spans_[2 * y + 1] = last + 1;
  }
}

SoftwareBloom::Box SoftwareBloom::Reach(int width, int height) const {
  const Box u = levels_[0].used;
  if (u.empty()) return {};
  // Output pixels that the used part of the level reaches through the 4× resampling.
  return {std::max(0, 4 * u.x0 - 2), std::max(0, 4 * u.y0 - 2), std::min(width, 4 * u.x1 + 2),
          std::min(height, 4 * u.y1 + 2)};
}

void SoftwareBloom::AddOnto(PixelTarget frame, float strength, int rowBegin, int rowEnd) {
  const int k64 = static_cast<int>(std::lround(std::clamp(strength, 0.0f, 4.0f) * 64.0f));
  Level& l = levels_[0];
  const Box reach = Reach(frame.width, frame.height);
  if (k64 <= 0 || reach.empty()) return;
  const int x0 = reach.x0, x1 = reach.x1;
  const int y0 = std::max(reach.y0, rowBegin), y1 = std::min(reach.y1, rowEnd);
  if (x0 >= x1 || y0 >= y1) return;
  Scale(k64);

  // Four output pixels from (x - 2) / 4 × 4 + 2 on share their two source columns; those that
  // have the next column on the level go four at a time.
  const int xFours = 4 * (l.w - 2) + 6;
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
    const std::uint16_t* a = &l.scratch[static_cast<std::size_t>(r0) * l.w * kLanes];
    const std::uint16_t* b = &l.scratch[static_cast<std::size_t>(r1) * l.w * kLanes];
    // Source column j of the row between the two source rows (off the level: its edge).
    auto between = [&](int j) {
      const int c = std::clamp(j, 0, l.w - 1) * kLanes;
      return static_cast<U16x4>((Load<U16x4>(a + c) * w0 + Load<U16x4>(b + c) * w1 + 4) >> 3);
    };

    auto* dst = reinterpret_cast<std::uint8_t*>(frame.pixels +
                                                static_cast<std::ptrdiff_t>(y) * frame.pitch);
    auto one = [&](int x) {
      const auto wf = static_cast<std::uint16_t>(QuarterWeight(x));
      const U16x4 add = (between(QuarterLow(x)) * static_cast<std::uint16_t>(8 - wf) +
                         between(QuarterLow(x) + 1) * wf + 32) >>
                        6;
      for (int c = 0; c < 3; ++c)
        dst[4 * x + c] = static_cast<std::uint8_t>(std::min(255, dst[4 * x + c] + add[c]));
    };
    int x = xs;
    for (; x < xe && ((x - 2) & 3) != 0; ++x) one(x);
    const int fourEnd = std::min(xe, xFours);
    for (; x + 4 <= fourEnd; x += 4) {
      const int c = QuarterLow(x) * kLanes;
      const U16x8 va = Load<U16x8>(a + c), vb = Load<U16x8>(b + c);
      if (!Any(va | vb)) continue;
      const U16x8 n = (va * w0 + vb * w1 + 4) >> 3;
      AddFour(dst + 4 * x, reinterpret_cast<const std::uint16_t*>(&n));
    }
    for (; x < xe; ++x) one(x);
  }
}

}  // namespace platform

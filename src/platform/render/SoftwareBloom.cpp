#include "platform/render/internal/SoftwareBloom.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using U8x8 = std::uint8_t __attribute__((vector_size(8)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));

// Linear blend of two packed pixels by w/256 (alpha dropped).
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t iw = 256 - w;
  const std::uint32_t rb = (((a & 0xFF00FFu) * iw + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((a & 0x00FF00u) * iw + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return rb | g;
}

// dst = saturate(dst + lerp(a, b, w/256) × k64/64), sixteen bytes at a time. Signed 16-bit
// lanes for the clamp: the values stay below 32768 and a signed compare is what every SIMD
// flavour has.
void BlendAddRow(std::uint8_t* dst, const std::uint8_t* a, const std::uint8_t* b, int bytes,
                 std::uint16_t w, std::uint16_t k64) {
  using U8x16 = std::uint8_t __attribute__((vector_size(16)));
  using U16x16 = std::uint16_t __attribute__((vector_size(32)));
  using I16x16 = std::int16_t __attribute__((vector_size(32)));
  const U16x16 wv = U16x16{} + w, iw = U16x16{} + static_cast<std::uint16_t>(256 - w);
  const U16x16 kv = U16x16{} + k64;
  const I16x16 top = I16x16{} + std::int16_t{255};
  int i = 0;
  for (; i + 16 <= bytes; i += 16) {
    U8x16 a8, b8, d8;
    __builtin_memcpy(&a8, a + i, 16);
    __builtin_memcpy(&b8, b + i, 16);
    __builtin_memcpy(&d8, dst + i, 16);
    const U16x16 s =
        (__builtin_convertvector(a8, U16x16) * iw + __builtin_convertvector(b8, U16x16) * wv) >> 8;
    I16x16 r = __builtin_convertvector(d8, I16x16) + (I16x16)((s * kv) >> 6);
    r = r > top ? top : r;
    d8 = __builtin_convertvector(r, U8x16);
    __builtin_memcpy(dst + i, &d8, 16);
  }
  for (; i < bytes; ++i) {
    const unsigned v = (a[i] * (256u - w) + b[i] * w) >> 8;
    dst[i] = static_cast<std::uint8_t>(std::min(255u, dst[i] + ((v * k64) >> 6)));
  }
}

// (a + 3b) / 4 for packed pixels, two channels per add (alpha dropped).
inline std::uint32_t QuarterMix(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t rb = (((a & 0xFF00FFu) + 3 * (b & 0xFF00FFu) + 0x00020002u) >> 2) & 0xFF00FFu;
  const std::uint32_t g = (((a & 0x00FF00u) + 3 * (b & 0x00FF00u) + 0x200u) >> 2) & 0x00FF00u;
  return rb | g;
}

}  // namespace

void SoftwareBloom::Begin(int width, int height) {
  for (int i = 0; i <= kLevels; ++i) {
    Level& l = levels_[i];
    const int w = std::max(1, width >> (i + 1)), h = std::max(1, height >> (i + 1));
    if (l.w != w || l.h != h) {
      l.w = w;
      l.h = h;
      l.px.assign(static_cast<std::size_t>(w) * h, 0);
    }
  }
  std::fill(levels_[0].px.begin(), levels_[0].px.end(), 0xFF000000u);
}

PixelTarget SoftwareBloom::glow() {
  Level& l = levels_[0];
  return {l.px.data(), l.w, l.h, l.w};
}

void SoftwareBloom::Downsample(const Level& src, Level& dst) {
  for (int y = 0; y < dst.h; ++y) {
    const int sy0 = std::min(2 * y, src.h - 1), sy1 = std::min(2 * y + 1, src.h - 1);
    const std::uint32_t* r0 = &src.px[static_cast<std::size_t>(sy0) * src.w];
    const std::uint32_t* r1 = &src.px[static_cast<std::size_t>(sy1) * src.w];
    std::uint32_t* out = &dst.px[static_cast<std::size_t>(y) * dst.w];
    for (int x = 0; x < dst.w; ++x) {
      const int sx0 = std::min(2 * x, src.w - 1), sx1 = std::min(2 * x + 1, src.w - 1);
      const std::uint32_t p[4] = {r0[sx0], r0[sx1], r1[sx0], r1[sx1]};
      std::uint32_t rb = 0x00020002u, g = 0x200u;
      for (std::uint32_t q : p) {
        rb += q & 0xFF00FFu;
        g += q & 0x00FF00u;
      }
      out[x] = 0xFF000000u | ((rb >> 2) & 0xFF00FFu) | ((g >> 2) & 0x00FF00u);
    }
  }
}

// A [1 2 1] / 4 blur across and then down.
void SoftwareBloom::Soften(Level& l, std::vector<std::uint32_t>& scratch) {
  scratch.resize(l.px.size());
  auto tap = [](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::uint32_t rb = (a & 0xFF00FFu) + 2 * (b & 0xFF00FFu) + (c & 0xFF00FFu) + 0x20002u;
    const std::uint32_t g = (a & 0x00FF00u) + 2 * (b & 0x00FF00u) + (c & 0x00FF00u) + 0x200u;
    return 0xFF000000u | ((rb >> 2) & 0xFF00FFu) | ((g >> 2) & 0x00FF00u);
  };
  for (int y = 0; y < l.h; ++y) {
    const std::uint32_t* r = &l.px[static_cast<std::size_t>(y) * l.w];
    std::uint32_t* o = &scratch[static_cast<std::size_t>(y) * l.w];
    for (int x = 0; x < l.w; ++x)
      o[x] = tap(r[std::max(0, x - 1)], r[x], r[std::min(l.w - 1, x + 1)]);
  }
  for (int y = 0; y < l.h; ++y) {
    const std::uint32_t* up = &scratch[static_cast<std::size_t>(std::max(0, y - 1)) * l.w];
    const std::uint32_t* mid = &scratch[static_cast<std::size_t>(y) * l.w];
    const std::uint32_t* dn = &scratch[static_cast<std::size_t>(std::min(l.h - 1, y + 1)) * l.w];
    std::uint32_t* o = &l.px[static_cast<std::size_t>(y) * l.w];
    for (int x = 0; x < l.w; ++x) o[x] = tap(up[x], mid[x], dn[x]);
  }
}

void SoftwareBloom::UpsampleAdd(const Level& src, PixelTarget dst, int k64) {
  if (k64 <= 0) return;
  // Column table: each output column's two source columns and the blend between them.
  colX0_.resize(dst.width);
  colX1_.resize(dst.width);
  colW_.resize(dst.width);
  const float sx = static_cast<float>(src.w) / static_cast<float>(dst.width);
  for (int x = 0; x < dst.width; ++x) {
    const float f = std::max(0.0f, (static_cast<float>(x) + 0.5f) * sx - 0.5f);
    const int x0 = std::min(static_cast<int>(f), src.w - 1);
    colX0_[x] = x0;
    colX1_[x] = std::min(x0 + 1, src.w - 1);
    colW_[x] = static_cast<int>((f - static_cast<float>(x0)) * 256.0f);
  }
  rowA_.resize(dst.width);
  rowB_.resize(dst.width);
  int haveA = -1, haveB = -1;
  const bool exact2x = dst.width == 2 * src.w && src.w >= 2;
  auto resample = [&](int sy, std::vector<std::uint32_t>& out) {
    const std::uint32_t* r = &src.px[static_cast<std::size_t>(sy) * src.w];
    if (exact2x) {
      // Output columns 2i and 2i+1 sit a quarter pixel either side of source column i.
      out[0] = r[0];
      for (int x = 0; x + 1 < src.w; ++x) {
        out[2 * x + 1] = QuarterMix(r[x + 1], r[x]);
        out[2 * x + 2] = QuarterMix(r[x], r[x + 1]);
      }
      out[dst.width - 1] = r[src.w - 1];
      return;
    }
    for (int x = 0; x < dst.width; ++x)
      out[x] = Lerp(r[colX0_[x]], r[colX1_[x]], static_cast<std::uint32_t>(colW_[x]));
  };
  const float syScale = static_cast<float>(src.h) / static_cast<float>(dst.height);
  for (int y = 0; y < dst.height; ++y) {
    const float f = std::max(0.0f, (static_cast<float>(y) + 0.5f) * syScale - 0.5f);
    const int y0 = std::min(static_cast<int>(f), src.h - 1);
    const int y1 = std::min(y0 + 1, src.h - 1);
    // Reuse the resampled rows of the previous output row where they match.
    if (haveA != y0) {
      if (haveB == y0) {
        std::swap(rowA_, rowB_);
        std::swap(haveA, haveB);
      } else {
        resample(y0, rowA_);
        haveA = y0;
      }
    }
    if (haveB != y1) {
      resample(y1, rowB_);
      haveB = y1;
    }
    const auto w = static_cast<std::uint16_t>((f - static_cast<float>(y0)) * 256.0f);
    BlendAddRow(reinterpret_cast<std::uint8_t*>(dst.pixels + y * dst.pitch),
                reinterpret_cast<const std::uint8_t*>(rowA_.data()),
                reinterpret_cast<const std::uint8_t*>(rowB_.data()), dst.width * 4, w,
                static_cast<std::uint16_t>(k64));
  }
}

void SoftwareBloom::Blur() {
  for (int i = 1; i <= kLevels; ++i) {
    Downsample(levels_[i - 1], levels_[i]);
    Soften(levels_[i], scratch_);
  }
  // Summed up to the quarter-resolution level: the half-resolution raster itself only feeds
  // the first halving, so the picture's glow starts two pixels wide, not as a copy of the lines.
  for (int i = kLevels; i >= 2; --i) {
    Level& parent = levels_[i - 1];
    UpsampleAdd(levels_[i], {parent.px.data(), parent.w, parent.h, parent.w}, 64);
  }
}

void SoftwareBloom::AddOnto(PixelTarget frame, float strength) {
  const int k64 = static_cast<int>(std::lround(std::clamp(strength, 0.0f, 4.0f) * 64.0f));
  UpsampleAdd(levels_[1], frame, k64);
}

}  // namespace platform

#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/internal/SoftwareRasterizer.h"

namespace platform {

// Bloom on the CPU, for the software renderer. The glow layer is drawn into a half-resolution
// buffer (glow()). Blur() averages it down to quarter resolution and builds a pyramid of
// levels, each half the one before and each softened by a separable 5-tap binomial blur; the
// levels are then summed back up from the smallest with bilinear resampling, so the halo is a
// sum of smooth blurs of growing reach. AddOnto resamples the sum bilinearly to the frame and
// adds it at a strength. Pixels are 16-bit fixed point per channel throughout, and every step
// covers only the rectangle the glow reaches this frame and, within it, per row only the
// columns it reaches (an empty glow costs a scan).
class SoftwareBloom {
 public:
  static constexpr int kLevels = 3;  // the quarter-resolution level and two halvings of it

  // Sizes the buffers for an output of width × height and clears the glow buffer.
  void Begin(int width, int height);
  [[nodiscard]] PixelTarget glow();
  // Builds the blurred glow from what was drawn into glow().
  void Blur();
  // frame += blurred glow × strength (0..4), each channel saturating.
  void AddOnto(PixelTarget frame, float strength);
  // The same, on the frame's rows [rowBegin, rowEnd) only (frame is still the whole frame):
  // bands that together cover the frame give exactly the pixels of the whole call. The first
  // call after Blur() (or with another strength) scales the blurred glow once for all bands;
  // the calls after it only read the bloom, so they may run side by side on disjoint rows.
  void AddOnto(PixelTarget frame, float strength, int rowBegin, int rowEnd);

  using Box = PixelBox;
  // After Blur(): the pixels of a frame of width × height that AddOnto may change.
  [[nodiscard]] Box Reach(int width, int height) const;

 private:
  // One level: four 16-bit lanes per pixel (blue, green, red, unused), the 8-bit value × 8.
  // Everything outside `used` is zero, and so is every row outside its span.
  struct Level {
    int w = 0, h = 0;
    std::vector<std::uint16_t> px, scratch;
    std::vector<int> spans;      // per row: the columns [first, end) that may not be zero
    std::vector<int> softSpans;  // per row: the columns softening across reaches
    Box used;

    // A row's span; an empty one starts at w and ends at 0, so spans join by min and max.
    [[nodiscard]] int first(int y) const {
      return spans[2 * y] < spans[2 * y + 1] ? spans[2 * y] : w;
    }
    [[nodiscard]] int end(int y) const {
      return spans[2 * y] < spans[2 * y + 1] ? spans[2 * y + 1] : 0;
    }
    void Widen(int y, int x0, int x1) {
      spans[2 * y] = std::min(first(y), x0);
      spans[2 * y + 1] = std::max(end(y), x1);
    }
  };

  void FindGlow();
  void Soften(Level& l, Box area);
  void Scale(int k64);

  int width_ = 0, height_ = 0;
  int glowW_ = 0, glowH_ = 0;
  std::vector<std::uint32_t> glow_;
  Box glowDrawn_;               // where glow_ may differ from black
  std::vector<int> glowSpans_;  // per glow row: the columns from its first to its last lit pixel
  Level levels_[kLevels];
  std::vector<std::uint16_t> row_;  // one resampled row, with a pixel of margin either side
  std::vector<int> spans_;          // per row of the first level: the columns that add to the frame
  int scaledK_ = -1;                // the strength (× 64) the first level's scratch holds, or -1
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/internal/SoftwareRasterizer.h"

namespace platform {

// Bloom on the CPU, for the software renderer. The glow layer is drawn into a half-resolution
// buffer (glow()), halved a few more times with a 2×2 box, each level softened by a small
// blur, the levels from the quarter-resolution one down added back up from the smallest with
// bilinear resampling, and the sum added onto the frame at a strength.
class SoftwareBloom {
 public:
  static constexpr int kLevels = 4;  // halvings below the half-resolution start

  // Sizes the buffers for an output of width × height and clears the glow buffer.
  void Begin(int width, int height);
  [[nodiscard]] PixelTarget glow();
  // Builds the blurred glow from what was drawn into glow().
  void Blur();
  // frame += blurred glow × strength (0..4), each channel saturating.
  void AddOnto(PixelTarget frame, float strength);

 private:
  struct Level {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
  };
  static void Downsample(const Level& src, Level& dst);
  static void Soften(Level& l, std::vector<std::uint32_t>& scratch);
  // dst += src resampled to dst's size, × k64/64.
  void UpsampleAdd(const Level& src, PixelTarget dst, int k64);

  Level levels_[kLevels + 1];
  std::vector<std::uint32_t> scratch_;
  std::vector<std::uint32_t> rowA_, rowB_;  // horizontally resampled source rows
  std::vector<int> colX0_, colX1_, colW_;
};

}  // namespace platform

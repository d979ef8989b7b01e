#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/internal/RenderQueue.h"
#include "platform/render/internal/SoftwareRasterizer.h"

namespace platform {

// A frame-sized picture kept between frames: as runs of one colour where that takes no more
// than one run per kPixelsPerRun pixels, else as its pixels.
class KeptPicture {
 public:
  // Keeps target's pixels.
  void Store(PixelTarget target);
  // Draws the picture into target (of the stored size).
  void Restore(PixelTarget target) const;
  // Only the pixels rows[y].x0 up to rows[y].x1 of each row y (none where x0 >= x1).
  struct RowSpan {
    int x0 = 0, x1 = 0;
  };
  void RestoreRows(PixelTarget target, const std::vector<RowSpan>& rows) const;
  void Forget();
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool empty() const { return width_ == 0; }
  // Changes whenever the picture does (stored again, dropped).
  [[nodiscard]] std::uint64_t generation() const { return generation_; }

 private:
  struct Run {
    std::uint32_t color;
    int length;
  };
  static constexpr int kPixelsPerRun = 8;
  // Row y's runs are runs_[runStarts_[y]] up to runs_[runStarts_[y + 1]] (no runs: pixels_).
  std::vector<Run> runs_;
  std::vector<std::uint32_t> runStarts_;
  std::vector<std::uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  std::uint64_t generation_ = 0;
};

// The pixels of the part of a layer that comes back unchanged frame after frame: the clear and
// the first submissions (the sky, the nebula, the stars). A frame whose layer starts with the
// same submissions, byte for byte, over the same clear colour, size and textures, starts from
// a copy of them and draws only the rest. Whatever changes (the camera moves, a colour fades,
// the window is resized, a texture is updated) no longer matches, and that part is drawn
// again, so the picture is always the one drawing everything would give.
//
// Per frame: Plan() → Restore() when reused, or clear and draw up to `store` and Store() →
// draw the rest → Remember().
class BackdropCache {
 public:
  // What a frame does: the submissions restored from the cache (0: none, clear instead), and
  // after how many submissions the picture is to be stored (0: not this frame; else more than
  // reuse).
  struct Plan {
    int reuse = 0;
    int store = 0;
  };

  // clear is the frame's packed clear colour; textures counts changes to any texture so far.
  [[nodiscard]] Plan Prepare(const RenderQueue::Layer& layer, std::uint32_t clear, int width,
                             int height, std::uint64_t textures);
  // Whether plan restores every submission of layer, and the remembered frame had no more: the
  // layer's whole picture is the kept one.
  [[nodiscard]] bool KeepsWhole(const RenderQueue::Layer& layer, const Plan& plan) const {
    return plan.reuse > 0 && plan.reuse == static_cast<int>(layer.marks.size()) &&
           last_.marks.size() == layer.marks.size();
  }
  // The stored picture (of the size Prepare was given).
  [[nodiscard]] const KeptPicture& picture() const { return picture_; }
  // Keeps target's pixels as the picture after `submissions` submissions.
  void Store(PixelTarget target, int submissions);
  // Keeps this frame's layer to compare the next one with.
  void Remember(const RenderQueue::Layer& layer);
  // Drops the picture and the remembered frame (say, when the layer is drawn another way).
  void Forget();

 private:
  // How many leading submissions of layer equal those of the remembered frame.
  [[nodiscard]] int Matching(const RenderQueue::Layer& layer) const;

  // The remembered frame.
  RenderQueue::Layer last_;
  std::uint32_t lastClear_ = 0;
  int lastW_ = 0, lastH_ = 0;
  std::uint64_t lastTextures_ = 0;
  int lastMatch_ = 0;  // how many submissions it had in common with the frame before it
  bool remembered_ = false;

  // The stored picture; `stored_` submissions of the remembered frame are in it (0: none).
  KeptPicture picture_;
  int stored_ = 0;
  // The frame being planned.
  std::uint32_t clear_ = 0;
  int width_ = 0, height_ = 0;
  std::uint64_t textures_ = 0;
};

// The pixels a layer's batch draws of its indices firstIndex up to firstIndex + indexCount
// (a copy: its rectangle) lie inside this box, clipped like the batch.
[[nodiscard]] PixelBox DrawnBox(const RenderQueue::Layer& layer, const DrawBatch& batch,
                                int firstIndex, int indexCount);

// A layer drawn over a kept picture (the overlay over a main layer kept whole), kept
// submission by submission: those that stayed the same for two frames are kept in a picture
// over the one below, and those that change are drawn over that each frame. That shows what
// drawing them all in order shows as long as nothing that changes lies under a later kept
// submission, so it is kept only while the boxes of the two stay apart.
class SubmissionCache {
 public:
  struct Plan {
    bool reuse = false;  // start from picture() and draw the submissions not kept
    bool store = false;  // draw the kept ones, Store(), then those not kept
  };
  // below names the picture under the layer (its generation); textures counts texture changes.
  [[nodiscard]] Plan Prepare(const RenderQueue::Layer& layer, std::uint64_t below, int width,
                             int height, std::uint64_t textures);
  // Per submission of the planned frame: whether it is (to be) in the picture.
  [[nodiscard]] const std::vector<char>& kept() const { return kept_; }
  [[nodiscard]] int keptCount() const;
  void Store(PixelTarget target);
  [[nodiscard]] const KeptPicture& picture() const { return picture_; }
  void Remember(const RenderQueue::Layer& layer);
  void Forget();

 private:
  [[nodiscard]] bool Same(const RenderQueue::Layer& layer, int k, bool texturesChanged) const;
  // Whether no submission left out of kept_ lies under a later one in it.
  [[nodiscard]] bool KeptAreOnTop() const;

  RenderQueue::Layer last_;
  bool remembered_ = false;
  int lastW_ = 0, lastH_ = 0;
  std::uint64_t lastTextures_ = 0;
  std::vector<int> steady_;  // frames in a row each submission was the same
  std::vector<PixelBox> boxes_;
  std::vector<char> kept_, candidate_;
  KeptPicture picture_;
  bool stored_ = false;
  std::uint64_t below_ = 0;
  // The frame being planned.
  int width_ = 0, height_ = 0;
  std::uint64_t textures_ = 0;
};

}  // namespace platform

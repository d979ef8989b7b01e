#include "platform/render/internal/BackdropCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// The state a submission was drawn with; the counts are left out, since a batch that goes on
// past the compared submissions may go on further in one frame than in the other.
bool SameState(const DrawBatch& a, const DrawBatch& b, bool texturesChanged) {
  if (a.kind != b.kind || a.blend != b.blend || a.clipped != b.clipped || a.texture != b.texture ||
      a.firstVertex != b.firstVertex || a.firstIndex != b.firstIndex)
    return false;
  if (a.texture != kNoTexture && texturesChanged) return false;
  if (a.clipped && !(a.clip == b.clip)) return false;
  if (a.kind == DrawBatch::Kind::Copy)
    return a.dst == b.dst && a.src == b.src && a.modulate == b.modulate;
  return true;
}

template <class T>
bool SameRange(const std::vector<T>& a, const std::vector<T>& b, int from, int to) {
  return to <= from || std::memcmp(a.data() + from, b.data() + from,
                                   static_cast<std::size_t>(to - from) * sizeof(T)) == 0;
}

void CopyRows(std::uint32_t* to, int toPitch, const std::uint32_t* from, int fromPitch, int width,
              int height) {
  for (int y = 0; y < height; ++y)
    std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toPitch,
                from + static_cast<std::ptrdiff_t>(y) * fromPitch,
                static_cast<std::size_t>(width) * sizeof(std::uint32_t));
}

}  // namespace

int BackdropCache::Matching(const RenderQueue::Layer& layer) const {
  if (!remembered_ || clear_ != lastClear_ || width_ != lastW_ || height_ != lastH_) return 0;
  const bool texturesChanged = textures_ != lastTextures_;
  const int n = static_cast<int>(std::min(layer.marks.size(), last_.marks.size()));
  RenderQueue::Mark before;
  for (int k = 0; k < n; ++k) {
    const RenderQueue::Mark& m = layer.marks[k];
    if (!(m == last_.marks[k])) return k;
    // The batch this submission may have continued, and any it began.
    for (int b = std::max(0, before.batches - 1); b < m.batches; ++b)
      if (!SameState(layer.batches[b], last_.batches[b], texturesChanged)) return k;
    if (!SameRange(layer.vertices, last_.vertices, before.vertices, m.vertices) ||
        !SameRange(layer.indices, last_.indices, before.indices, m.indices))
      return k;
    before = m;
  }
  return n;
}

double BackdropCache::Coverage(const RenderQueue::Layer& layer, int submissions) const {
  const RenderQueue::Mark end = layer.marks[submissions - 1];
  const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
  // A shape's area, but no more than what its bounding box has on screen.
  auto onScreen = [w, h](float x0, float y0, float x1, float y1, float area) {
    const float bw = std::min(x1, w) - std::max(x0, 0.0f);
    const float bh = std::min(y1, h) - std::max(y0, 0.0f);
    return bw <= 0 || bh <= 0 ? 0.0 : static_cast<double>(std::min(area, bw * bh));
  };
  double covered = 0;
  for (int b = 0; b < end.batches; ++b) {
    const DrawBatch& batch = layer.batches[b];
    if (batch.kind == DrawBatch::Kind::Copy) {
      const RectF& d = batch.dst;
      covered += onScreen(d.x, d.y, d.x + d.w, d.y + d.h, d.w * d.h);
      continue;
    }
    const int last = std::min(batch.firstIndex + batch.indexCount, end.indices);
    const RenderVertex* v = layer.vertices.data() + batch.firstVertex;
    for (int i = batch.firstIndex; i + 2 < last; i += 3) {
      const RenderVertex& a = v[layer.indices[i]];
      const RenderVertex& p = v[layer.indices[i + 1]];
      const RenderVertex& q = v[layer.indices[i + 2]];
      const float area = std::fabs((p.x - a.x) * (q.y - a.y) - (q.x - a.x) * (p.y - a.y)) * 0.5f;
      covered += onScreen(std::min({a.x, p.x, q.x}), std::min({a.y, p.y, q.y}),
                          std::max({a.x, p.x, q.x}), std::max({a.y, p.y, q.y}), area);
    }
  }
  return covered;
}

BackdropCache::Plan BackdropCache::Prepare(const RenderQueue::Layer& layer, std::uint32_t clear,
                                           int width, int height, std::uint64_t textures) {
  clear_ = clear;
  width_ = width;
  height_ = height;
  textures_ = textures;
  const int match = Matching(layer);
  Plan plan;
  // Only a start that two frames in a row had in common with the one before is kept; a kept
  // start is used while it lasts, and gives way to a longer one once that holds as well.
  const int steady = std::min(match, lastMatch_);
  if (stored_ > 0 && stored_ <= match) {
    plan.reuse = stored_;
    if (steady > stored_) plan.store = steady;
  } else {
    if (stored_ != 0) ++generation_;
    stored_ = 0;
    if (steady > 0 && Coverage(layer, steady) >= kWorthCoverage * width * height)
      plan.store = steady;
  }
  lastMatch_ = match;
  return plan;
}

void BackdropCache::Restore(PixelTarget target) const {
  if (!runStarts_.empty()) {
    // Writes only: the picture is read from a few runs per row, not from a frame-sized copy.
    for (int y = 0; y < height_; ++y) {
      std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
      for (std::uint32_t r = runStarts_[y]; r < runStarts_[y + 1]; ++r) {
        const Run run = runs_[r];
        std::fill_n(row, run.length, run.color);
        row += run.length;
      }
    }
    return;
  }
  CopyRows(target.pixels, target.pitch, pixels_.data(), width_, width_, height_);
}

void BackdropCache::RestoreRows(PixelTarget target, const std::vector<RowSpan>& rows) const {
  const int height = std::min(height_, static_cast<int>(rows.size()));
  for (int y = 0; y < height; ++y) {
    const int x0 = std::max(0, rows[y].x0), x1 = std::min(width_, rows[y].x1);
    if (x0 >= x1) continue;
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    if (runStarts_.empty()) {
      std::memcpy(row + x0, pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x0,
                  static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
      continue;
    }
    int x = 0;
    for (std::uint32_t r = runStarts_[y]; r < runStarts_[y + 1] && x < x1; ++r) {
      const Run run = runs_[r];
      const int from = std::max(x, x0), to = std::min(x + run.length, x1);
      if (from < to) std::fill(row + from, row + to, run.color);
      x += run.length;
    }
  }
}

void BackdropCache::Store(PixelTarget target, int submissions) {
  ++generation_;
  stored_ = submissions;
  // A sky of a few flat colours keeps as runs; anything busier as its pixels.
  runs_.clear();
  runStarts_.assign(static_cast<std::size_t>(height_) + 1, 0);
  const std::size_t limit = static_cast<std::size_t>(width_) * height_ / kPixelsPerRun;
  for (int y = 0; y < height_ && runs_.size() <= limit; ++y) {
    const std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    for (int x = 0; x < width_;) {
      int end = x + 1;
      while (end < width_ && row[end] == row[x]) ++end;
      runs_.push_back({row[x], end - x});
      x = end;
    }
    runStarts_[y + 1] = static_cast<std::uint32_t>(runs_.size());
  }
  if (runs_.size() <= limit) {
    pixels_.clear();
    return;
  }
  runs_.clear();
  runStarts_.clear();
  pixels_.resize(static_cast<std::size_t>(width_) * height_);
  CopyRows(pixels_.data(), width_, target.pixels, target.pitch, width_, height_);
}

void BackdropCache::Remember(const RenderQueue::Layer& layer) {
  last_.vertices.assign(layer.vertices.begin(), layer.vertices.end());
  last_.indices.assign(layer.indices.begin(), layer.indices.end());
  last_.batches.assign(layer.batches.begin(), layer.batches.end());
  last_.marks.assign(layer.marks.begin(), layer.marks.end());
  lastClear_ = clear_;
  lastW_ = width_;
  lastH_ = height_;
  lastTextures_ = textures_;
  remembered_ = true;
}

void BackdropCache::Forget() {
  if (stored_ != 0) ++generation_;
  remembered_ = false;
  stored_ = 0;
  lastMatch_ = 0;
}

}  // namespace platform

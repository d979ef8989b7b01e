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

// A copy that reuses the room of the one before.
// The copy is kept as roomy as the queue's own list, so it grows only when the queue does (a
// copy of the exact size would grow again at every frame that is a little busier).
template <class List>
void CopyList(List& to, const List& from) {
  if (to.capacity() < from.capacity()) to.reserve(from.capacity());
  to.assign(from.begin(), from.end());
}

void KeepCopy(RenderQueue::Layer& to, const RenderQueue::Layer& from) {
  CopyList(to.vertices, from.vertices);
  CopyList(to.indices, from.indices);
  CopyList(to.batches, from.batches);
  CopyList(to.marks, from.marks);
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
    if (stored_ != 0) picture_.Forget();
    stored_ = 0;
    if (steady > 0) plan.store = steady;
  }
  lastMatch_ = match;
  return plan;
}

void KeptPicture::Restore(PixelTarget target) const {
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

void KeptPicture::RestoreRows(PixelTarget target, const std::vector<RowSpan>& rows) const {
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

void KeptPicture::Forget() {
  if (!empty()) ++generation_;
  runs_.clear();
  runStarts_.clear();
  pixels_.clear();
  width_ = height_ = 0;
}

void KeptPicture::Store(PixelTarget target) {
  ++generation_;
  width_ = target.width;
  height_ = target.height;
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

void BackdropCache::Store(PixelTarget target, int submissions) {
  picture_.Store(target);
  stored_ = submissions;
}

void BackdropCache::Remember(const RenderQueue::Layer& layer) {
  KeepCopy(last_, layer);
  lastClear_ = clear_;
  lastW_ = width_;
  lastH_ = height_;
  lastTextures_ = textures_;
  remembered_ = true;
}

void BackdropCache::Forget() {
  if (stored_ != 0) picture_.Forget();
  remembered_ = false;
  stored_ = 0;
  lastMatch_ = 0;
}

PixelBox DrawnBox(const RenderQueue::Layer& layer, const DrawBatch& b, int firstIndex,
                  int indexCount) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (b.kind == DrawBatch::Kind::Geometry) {
    const RenderVertex* v = layer.vertices.data() + b.firstVertex;
    bool any = false;
    for (int i = firstIndex; i < firstIndex + indexCount; ++i) {
      const int k = layer.indices[static_cast<std::size_t>(i)];
      if (k < 0 || k >= b.vertexCount) continue;
      if (!any) {
        x0 = x1 = v[k].x;
        y0 = y1 = v[k].y;
        any = true;
      }
      x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x);
      y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
    }
    if (!any) return {};
  } else {
    x0 = std::min(b.dst.x, b.dst.x + b.dst.w), x1 = std::max(b.dst.x, b.dst.x + b.dst.w);
    y0 = std::min(b.dst.y, b.dst.y + b.dst.h), y1 = std::max(b.dst.y, b.dst.y + b.dst.h);
  }
  // Pixel centres inside the box, and a pixel more on every side; nothing far off screen.
  auto lo = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))) - 1; };
  auto hi = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f))) + 1; };
  PixelBox box{lo(x0), lo(y0), hi(x1), hi(y1)};
  if (b.clipped) {
    box.x0 = std::max(box.x0, b.clip.x), box.y0 = std::max(box.y0, b.clip.y);
    box.x1 = std::min(box.x1, b.clip.x + b.clip.w), box.y1 = std::min(box.y1, b.clip.y + b.clip.h);
  }
  return box;
}

bool SubmissionCache::Same(const RenderQueue::Layer& layer, int k, bool texturesChanged) const {
  const RenderQueue::Mark before = k > 0 ? layer.marks[k - 1] : RenderQueue::Mark{};
  const RenderQueue::Mark& m = layer.marks[k];
  for (int b = std::max(0, before.batches - 1); b < m.batches; ++b)
    if (!SameState(layer.batches[b], last_.batches[b], texturesChanged)) return false;
  return SameRange(layer.vertices, last_.vertices, before.vertices, m.vertices) &&
         SameRange(layer.indices, last_.indices, before.indices, m.indices);
}

bool SubmissionCache::KeptAreOnTop() const {
  const std::size_t n = kept_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (kept_[i]) continue;
    for (std::size_t j = i + 1; j < n; ++j)
      if (kept_[j] && boxes_[i].Meets(boxes_[j])) return false;
  }
  return true;
}

int SubmissionCache::keptCount() const {
  return static_cast<int>(std::count(kept_.begin(), kept_.end(), char{1}));
}

SubmissionCache::Plan SubmissionCache::Prepare(const RenderQueue::Layer& layer, std::uint64_t below,
                                               int width, int height, std::uint64_t textures) {
  width_ = width;
  height_ = height;
  textures_ = textures;
  const std::size_t n = layer.marks.size();
  // Submission k of two frames is compared only where both frames are laid out alike.
  const bool alike =
      remembered_ && width == lastW_ && height == lastH_ && layer.marks == last_.marks;
  const bool texturesChanged = textures != lastTextures_;
  steady_.resize(n);
  boxes_.resize(n);
  bool keptStill = stored_ && alike && below == below_ && kept_.size() == n;
  RenderQueue::Mark before;
  for (std::size_t k = 0; k < n; ++k) {
    const bool same = alike && Same(layer, static_cast<int>(k), texturesChanged);
    steady_[k] = same ? std::min(steady_[k] + 1, 2) : 0;
    if (keptStill && kept_[k] && !same) keptStill = false;
    const RenderQueue::Mark& m = layer.marks[k];
    PixelBox box;
    for (int b = std::max(0, before.batches - 1); b < m.batches; ++b) {
      const DrawBatch& batch = layer.batches[b];
      if (batch.kind == DrawBatch::Kind::Copy) {
        if (b >= before.batches) box.Add(DrawnBox(layer, batch, 0, 0));
        continue;
      }
      const int from = std::max(batch.firstIndex, before.indices);
      const int to = std::min(batch.firstIndex + batch.indexCount, m.indices);
      if (from < to) box.Add(DrawnBox(layer, batch, from, to - from));
    }
    boxes_[k] = box;
    before = m;
  }
  // What could be kept now: what held still for two frames, but a still submission over one
  // that is drawn each frame is drawn each frame too.
  candidate_.assign(n, 0);
  bool any = false, more = false;
  for (std::size_t j = 0; j < n; ++j) {
    if (steady_[j] < 2) continue;
    bool over = false;
    for (std::size_t i = 0; i < j && !over; ++i)
      over = !candidate_[i] && boxes_[i].Meets(boxes_[j]);
    candidate_[j] = !over;
    any = any || !over;
    more = more || (!over && !(keptStill && kept_[j]));
  }
  Plan plan;
  if (keptStill && !more && KeptAreOnTop()) {
    plan.reuse = true;
    return plan;
  }
  if (stored_) picture_.Forget();
  stored_ = false;
  kept_.swap(candidate_);
  if (any) {
    plan.store = true;
    below_ = below;
  }
  return plan;
}

void SubmissionCache::Store(PixelTarget target) {
  picture_.Store(target);
  stored_ = true;
}

void SubmissionCache::Remember(const RenderQueue::Layer& layer) {
  KeepCopy(last_, layer);
  lastW_ = width_;
  lastH_ = height_;
  lastTextures_ = textures_;
  remembered_ = true;
}

void SubmissionCache::Forget() {
  if (stored_) picture_.Forget();
  stored_ = false;
  remembered_ = false;
  kept_.clear();
  steady_.clear();
}

}  // namespace platform

/*
 * Records a frame's submissions per layer as vertices, indices and batches that a backend replays
 * later. Neighbouring geometry with equal state merges into one batch, while each copy gets its
 * own. After each submission a mark notes where the layer ends, so a replay can start or stop
 * between submissions even inside a merged batch.
 */
#include "platform/render/internal/RenderQueue.h"

namespace platform {

int RenderQueue::Layer::triangleCount() const {
  return static_cast<int>(indices.size() / 3);
}

void RenderQueue::Clear() {
  for (Layer& l : layers_) {
    l.vertices.clear();
    l.indices.clear();
    l.batches.clear();
    l.marks.clear();
  }
  // The clip is dropped as well, so one left set in the last frame does not reach the next.
  clipped_ = false;
  submissions_ = 0;
}

void RenderQueue::SetClip(const RectI& rect) {
  clipped_ = true;
  clip_ = rect;
}

void RenderQueue::ClearClip() {
  clipped_ = false;
}

int RenderQueue::AddGeometry(RenderLayer layer, std::span<const RenderVertex> vertices,
                             std::span<const int> indices, TextureId texture, BlendMode blend) {
  ++submissions_;
  Layer& l = layers_[static_cast<int>(layer)];
  const int added = AppendGeometry(l, vertices, indices, texture, blend);
  // A mark is pushed even when nothing was appended, which keeps marks[k] the end of the layer's
  // submission k.
  l.marks.push_back(l.end());
  return added;
}

int RenderQueue::AppendGeometry(Layer& l, std::span<const RenderVertex> vertices,
                                std::span<const int> indices, TextureId texture,
                                BlendMode blend) const {
  const int count = static_cast<int>(vertices.size());
  if (count < 3) return 0;

  // Continue the last batch when nothing about the state changed.
  DrawBatch* batch = l.batches.empty() ? nullptr : &l.batches.back();
  // Clip rectangles are compared only when clipping is on; a stale clip_ does not split unclipped
  // batches.
  if (batch == nullptr || batch->kind != DrawBatch::Kind::Geometry || batch->texture != texture ||
      batch->blend != blend || batch->clipped != clipped_ ||
      (clipped_ && !(batch->clip == clip_))) {
    DrawBatch fresh;
    fresh.kind = DrawBatch::Kind::Geometry;
    fresh.texture = texture;
    fresh.blend = blend;
    fresh.clipped = clipped_;
    fresh.clip = clip_;
    fresh.firstVertex = static_cast<int>(l.vertices.size());
    fresh.firstIndex = static_cast<int>(l.indices.size());
    l.batches.push_back(fresh);
    batch = &l.batches.back();
  }

  // Indices are stored relative to the batch's first vertex: with firstVertex 100 and 104 vertices
  // so far, index 2 is stored as 6.
  const int base = static_cast<int>(l.vertices.size()) - batch->firstVertex;
  l.vertices.insert(l.vertices.end(), vertices.begin(), vertices.end());
  int added = 0;
  if (indices.empty()) {
    const int tris = count / 3;
    for (int i = 0; i < tris * 3; ++i) l.indices.push_back(base + i);
    added = tris;
  } else {
    // An incomplete last triple is ignored: 8 indices give two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
      l.indices.push_back(base + a);
      l.indices.push_back(base + b);
      l.indices.push_back(base + c);
      ++added;
    }
  }
  batch->vertexCount += count;
  batch->indexCount += added * 3;
  return added;
}

void RenderQueue::AddCopy(RenderLayer layer, TextureId texture, const RectF& dst, const RectF& src,
                          Rgba8 modulate, BlendMode blend) {
  ++submissions_;
  Layer& l = layers_[static_cast<int>(layer)];
  if (texture != kNoTexture && dst.w > 0 && dst.h > 0) {
    DrawBatch copy;
    copy.kind = DrawBatch::Kind::Copy;
    copy.texture = texture;
    copy.blend = blend;
    copy.clipped = clipped_;
    copy.clip = clip_;
    copy.dst = dst;
    copy.src = src;
    copy.modulate = modulate;
    l.batches.push_back(copy);
  }
  l.marks.push_back(l.end());
}

}  // namespace platform

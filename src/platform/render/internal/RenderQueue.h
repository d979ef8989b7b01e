#pragma once

#include <span>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace platform {

// One run of submissions that share a state: a geometry batch (vertices and indices in the
// layer's buffers, indices relative to firstVertex) or a single texture copy.
struct DrawBatch {
  enum class Kind : std::uint8_t { Geometry, Copy };
  Kind kind = Kind::Geometry;
  BlendMode blend = BlendMode::Alpha;
  bool clipped = false;
  TextureId texture = kNoTexture;
  RectI clip;
  int firstVertex = 0, vertexCount = 0;
  int firstIndex = 0, indexCount = 0;
  // Copy only: destination and source rectangles and the colour modulation.
  RectF dst, src;
  Rgba8 modulate;
};

// The recorded frame of a backend: per layer, the vertices, indices and batches in submission
// order. Consecutive geometry of the same state is merged into one batch. Buffers keep their
// capacity across frames, so a steady frame allocates nothing.
class RenderQueue {
 public:
  // Where a layer's recording stood after one submission: how many batches had begun and how
  // far its vertex and index buffers reached. Drawing up to one mark and on from it draws what
  // drawing the whole layer at once would.
  struct Mark {
    int batches = 0, vertices = 0, indices = 0;
    bool operator==(const Mark&) const = default;
  };
  struct Layer {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;
    std::vector<Mark> marks;  // one per submission to the layer, in order
    [[nodiscard]] int triangleCount() const;
    [[nodiscard]] Mark end() const {
      return {static_cast<int>(batches.size()), static_cast<int>(vertices.size()),
              static_cast<int>(indices.size())};
    }
  };

  void Clear();
  void SetClip(const RectI& rect);
  void ClearClip();

  // Appends triangles; an empty index span means a plain triangle list. Index values outside
  // the vertex span are dropped with their triangle. Returns the number of triangles added.
  int AddGeometry(RenderLayer layer, std::span<const RenderVertex> vertices,
                  std::span<const int> indices, TextureId texture, BlendMode blend);
  void AddCopy(RenderLayer layer, TextureId texture, const RectF& dst, const RectF& src,
               Rgba8 modulate, BlendMode blend);

  [[nodiscard]] const Layer& layer(RenderLayer l) const { return layers_[static_cast<int>(l)]; }
  [[nodiscard]] int submissions() const { return submissions_; }

 private:
  int AppendGeometry(Layer& l, std::span<const RenderVertex> vertices, std::span<const int> indices,
                     TextureId texture, BlendMode blend) const;

  Layer layers_[kRenderLayerCount];
  bool clipped_ = false;
  RectI clip_;
  int submissions_ = 0;
};

}  // namespace platform

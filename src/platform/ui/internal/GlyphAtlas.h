#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace platform {

class RenderBackend;
struct GlyphInfo;

// Where a glyph sits in the atlas.
struct AtlasSlot {
  int page = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The glyphs the interface has drawn, packed into a few large textures of one backend, so text
// is a handful of textured triangle batches and a steady frame rasterises and uploads nothing.
// Pages changed during a frame are uploaded once, by Flush, before the frame is composited.
class GlyphAtlas {
 public:
  static constexpr int kPageSize = 512;
  static constexpr int kMaxPages = 8;

  explicit GlyphAtlas(RenderBackend& backend);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph's slot, packed on first use; nullptr for a blank glyph or when the atlas is full.
  const AtlasSlot* Find(int pixelSize, bool bold, char32_t code, const GlyphInfo& glyph);
  [[nodiscard]] TextureId texture(int page) const;
  [[nodiscard]] int pageCount() const { return static_cast<int>(pages_.size()); }
  // Uploads the pages that got new glyphs.
  void Flush();
  // Pages uploaded so far (a steady frame uploads none).
  [[nodiscard]] int uploads() const { return uploads_; }
  // Unique among every atlas made in the process: what a text keeps of its slots is for one
  // atlas.
  [[nodiscard]] std::uint64_t id() const { return id_; }

 private:
  struct Page {
    TextureId texture = kNoTexture;
    std::vector<std::uint8_t> rgba;
    int x = 0, y = 0, shelf = 0;
    bool dirty = false;
  };
  bool Pack(int w, int h, int& page, int& x, int& y);

  RenderBackend* backend_;
  std::uint64_t id_;
  std::vector<Page> pages_;
  std::unordered_map<std::uint64_t, AtlasSlot> slots_;
  bool fullWarned_ = false;
  int uploads_ = 0;
};

}  // namespace platform

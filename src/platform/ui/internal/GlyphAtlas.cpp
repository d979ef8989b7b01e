/*
 * Packs glyph bitmaps into square pages, each with its pixels in memory and a texture of the
 * backend. Find returns a known glyph's slot, or has Pack reserve a spot, copies the glyph in and
 * marks the page dirty; Flush then sends each dirty page whole. New glyphs reach the textures only
 * through Flush, so it has to follow the last Find of a frame. The destructor destroys the
 * textures through the backend, which must therefore outlive the atlas.
 */
#include "platform/ui/internal/GlyphAtlas.h"

#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/FontCache.h"

namespace platform {
namespace {
constexpr int kPad = 1;

std::uint64_t NextAtlasId() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

GlyphAtlas::GlyphAtlas(RenderBackend& backend) : backend_(&backend), id_(NextAtlasId()) {}

GlyphAtlas::~GlyphAtlas() {
  for (const Page& p : pages_)
    if (p.texture != kNoTexture) backend_->DestroyTexture(p.texture);
}

TextureId GlyphAtlas::texture(int page) const {
  return page >= 0 && page < pageCount() ? pages_[page].texture : kNoTexture;
}

bool GlyphAtlas::Pack(int w, int h, int& page, int& x, int& y) {
  if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Page& p = pages_[i];
    if (p.x + w + kPad > kPageSize) {  // next shelf
      p.y += p.shelf + kPad;
      p.x = 0;
      p.shelf = 0;
    }
    if (p.y + h + kPad > kPageSize) continue;
    page = static_cast<int>(i);
    // On an empty page a 10 by 12 glyph lands at (1, 1) and moves p.x to 11, so the next starts at
    // 12, one clear pixel away.
    x = p.x + kPad;
    y = p.y + kPad;
    p.x += w + kPad;
    p.shelf = std::max(p.shelf, h + kPad);
    return true;
  }
  if (pageCount() >= kMaxPages) return false;
  Page p;
  p.rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
  p.texture = backend_->CreateTexture(kPageSize, kPageSize, p.rgba);
  if (p.texture == kNoTexture) return false;
  pages_.push_back(std::move(p));
  // The new page is empty and the size check above has passed, so this nested call places the
  // glyph and goes no deeper.
  return Pack(w, h, page, x, y);
}

const AtlasSlot* GlyphAtlas::Find(int pixelSize, bool bold, char32_t code, const GlyphInfo& g) {
  if (g.width <= 0 || g.height <= 0) return nullptr;
  // Size and weight fill the upper half, the character the lower: size 20 in bold gives 41 above
  // the code.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(pixelSize * 2 + (bold ? 1 : 0)) << 32) | code;
  if (auto it = slots_.find(key); it != slots_.end()) return &it->second;
  int page = 0, x = 0, y = 0;
  if (!Pack(g.width, g.height, page, x, y)) {
    if (!fullWarned_) Log::Warning("Interface glyph atlas is full; some text is not drawn");
    fullWarned_ = true;
    return nullptr;
  }
  Page& p = pages_[page];
  for (int row = 0; row < g.height; ++row)
    for (int col = 0; col < g.width; ++col) {
      std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y + row) * kPageSize + x + col) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = g.alpha[static_cast<std::size_t>(row) * g.width + col];
    }
  p.dirty = true;
  constexpr float inv = 1.0f / kPageSize;
  AtlasSlot slot{page, x * inv, y * inv, (x + g.width) * inv, (y + g.height) * inv};
  // Slots are never erased and the map keeps its elements in place when it grows, so the pointer
  // holds for the atlas' lifetime.
  return &slots_.emplace(key, slot).first->second;
}

void GlyphAtlas::Flush() {
  for (Page& p : pages_) {
    if (!p.dirty) continue;
    backend_->UpdateTexture(p.texture, kPageSize, kPageSize, p.rgba);
    p.dirty = false;
    ++uploads_;
  }
}

}  // namespace platform

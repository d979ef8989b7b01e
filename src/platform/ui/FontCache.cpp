/*
 * Opens the interface font on demand at each requested size and weight, and caches its metrics and
 * glyph bitmaps. The queries go through FaceFor, which starts SDL_ttf on first use and returns
 * null for a face it cannot open; callers then answer with blank or made-up values, so text layout
 * can carry on. Glyph fills a face's cache through Rasterise.
 */
#include "platform/ui/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"

#ifndef QUORVEL_FONT_PATH
#define QUORVEL_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace platform {
namespace {
bool IsBlank(char32_t c) {
  return c <= 0x20 || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B);
}
}  // namespace

FontCache& FontCache::Shared() {
  static FontCache cache;
  return cache;
}

FontCache::FontCache() : path_(QUORVEL_FONT_PATH) {}

FontCache::~FontCache() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [key, face] : faces_)
    if (face->font) TTF_CloseFont(face->font);
  faces_.clear();
  if (initialised_) TTF_Quit();
}

bool FontCache::available() {
  return FaceFor(16, false) != nullptr;
}

FontCache::Face* FontCache::FaceFor(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // One integer holds both size and weight: 16 regular gives 32, 16 bold gives 33.
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  // A failure is final and logged once, but sizes opened earlier are still found by the lookup
  // above.
  if (failed_) return nullptr;
  if (!initialised_) {
    if (TTF_Init() != 0) {
      failed_ = true;
      Log::Error(std::string("Interface font unavailable: ") + TTF_GetError());
      return nullptr;
    }
    initialised_ = true;
  }
  TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
  if (!font) {
    failed_ = true;
    Log::Error("Interface font unavailable: cannot open " + path_ + ": " + TTF_GetError());
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  auto face = std::make_unique<Face>();
  face->font = font;
  face->metrics = {TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font),
                   TTF_FontHeight(font)};
  Face* raw = face.get();
  // The face lives on the heap, so raw stays valid when the map rehashes.
  faces_.emplace(key, std::move(face));
  return raw;
}

FontMetrics FontCache::Metrics(int pixelSize, bool bold) {
  if (Face* f = FaceFor(pixelSize, bold)) return f->metrics;
  const int s = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  return {s, 0, s, s};
}

const GlyphInfo& FontCache::Glyph(int pixelSize, bool bold, char32_t code) {
  Face* f = FaceFor(pixelSize, bold);
  if (!f) return blank_;
  // A glyph that fails to render is cached too, as blank, so it is not tried again. References
  // into the map survive later insertions.
  auto [it, inserted] = f->glyphs.try_emplace(code);
  if (inserted) Rasterise(*f, code, it->second);
  return it->second;
}

int FontCache::Kerning(int pixelSize, bool bold, char32_t previous, char32_t code) {
  Face* f = FaceFor(pixelSize, bold);
  if (!f || previous == 0) return 0;
  return TTF_GetFontKerningSizeGlyphs32(f->font, previous, code);
}

bool FontCache::HasGlyph(char32_t code) {
  Face* f = FaceFor(16, false);
  return f && TTF_GlyphIsProvided32(f->font, code) != 0;
}

void FontCache::Rasterise(Face& face, char32_t code, GlyphInfo& out) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(face.font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
  out.advance = static_cast<float>(advance);
  // Blanks keep their advance but get no bitmap.
  if (IsBlank(code)) return;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(face.font, code, SDL_Color{255, 255, 255, 255});
  if (!s) return;
  ++rasterised_;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return;
  // Crop to the pixels with coverage.
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  // Rows are pitch bytes apart, which may exceed width * 4; byte 3 of an RGBA32 pixel is its
  // alpha.
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (px[y * rgba->pitch + x * 4 + 3] != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    // Ink in columns 2 to 9 gives x0 = 2, x1 = 9 and a width of 8.
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    // The rendered line starts at the glyph's left bearing when that is negative.
    out.offsetX = std::min(0, minx) + x0;
    out.offsetY = y0;
    out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.alpha[y * out.width + x] = px[(y + y0) * rgba->pitch + (x + x0) * 4 + 3];
  }
  SDL_FreeSurface(rgba);
}

}  // namespace platform

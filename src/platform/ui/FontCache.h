#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace platform {

// A rasterised glyph of one font size: white coverage, cropped to its ink.
struct GlyphInfo {
  float advance = 0;
  int width = 0, height = 0;     // bitmap size; 0 for blanks
  int offsetX = 0, offsetY = 0;  // bitmap top-left relative to (pen x, line top)
  std::vector<std::uint8_t> alpha;
};

struct FontMetrics {
  int ascent = 0, descent = 0, lineSkip = 0, height = 0;
};

// The interface font (QUORVEL_FONT_PATH, through SDL_ttf) at every pixel size the interface asks
// for, with each glyph rasterised once and kept. Sizes are whole pixels; bold is synthesised.
// Without the font (a broken install) every glyph is blank and one error is logged.
class FontCache {
 public:
  static constexpr int kMinPixelSize = 2;
  static constexpr int kMaxPixelSize = 512;

  static FontCache& Shared();
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  [[nodiscard]] bool available();
  [[nodiscard]] FontMetrics Metrics(int pixelSize, bool bold);
  [[nodiscard]] const GlyphInfo& Glyph(int pixelSize, bool bold, char32_t code);
  [[nodiscard]] int Kerning(int pixelSize, bool bold, char32_t previous, char32_t code);
  [[nodiscard]] bool HasGlyph(char32_t code);
  // How many glyphs were rasterised so far (a steady frame adds none).
  [[nodiscard]] int rasterised() const { return rasterised_; }

 private:
  struct Face {
    _TTF_Font* font = nullptr;
    FontMetrics metrics;
    std::unordered_map<char32_t, GlyphInfo> glyphs;
  };
  Face* FaceFor(int pixelSize, bool bold);
  void Rasterise(Face& face, char32_t code, GlyphInfo& out);

  std::string path_;
  bool initialised_ = false, failed_ = false;
  std::unordered_map<int, std::unique_ptr<Face>> faces_;
  GlyphInfo blank_;
  int rasterised_ = 0;
};

}  // namespace platform

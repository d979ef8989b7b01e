#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RichText.h"

namespace platform {

class FontCache;

// Where a text block sits in its rectangle.
enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// What happens to lines that do not fit the rectangle's height.
enum class TextOverflow : std::uint8_t {
  Overflow,  // drawn past the rectangle
  Truncate,  // dropped (the first line always stays)
};

// One placed character, in pixels from the rectangle's top-left, y down.
struct LaidGlyph {
  char32_t code = 0;
  int pixelSize = 0;
  bool bold = false;
  float x = 0, top = 0;  // pen position and the top of its line box for its own size
  int index = 0;         // position among the text's characters (the visible limit counts these)
  int line = 0;
  Color color;
  bool hasColor = false;
  std::uint8_t effects = 0;
};

// Line breaking and alignment of parsed rich text at one raster scale. Word wrap breaks at
// spaces, and inside a word only when the word alone is wider than the rectangle.
class TextLayout {
 public:
  struct Settings {
    float width = 0, height = 0;  // rectangle, pixels
    float scale = 1;              // pixels per canvas unit
    bool wrap = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1;
    bool bold = false;
  };

  void Build(const std::vector<RichChar>& chars, const Settings& settings, FontCache& fonts);

  std::vector<LaidGlyph> glyphs;  // every character that is laid out, blanks included
  int lineCount = 0;
  float contentWidth = 0, contentHeight = 0;  // pixels

 private:
  struct Line {
    int begin, end;
    float width = 0, ascent = 0, descent = 0, skip = 0;
  };
  // Kept between builds, so laying a changed text out again allocates nothing.
  std::vector<Line> lines_;
  std::vector<float> advances_;  // advance plus kerning with the character before
  std::vector<float> kerns_;
  std::vector<int> sizes_;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Per-character animations of the inline tags.
enum class TextEffect : std::uint8_t { None = 0, Bounce = 1, Wiggle = 2, Grow = 4 };

// One character of parsed markup with the style its open tags give it.
struct RichChar {
  char32_t code = 0;
  float size = 0;  // font size in canvas units
  Color color;     // from a colour tag; only when hasColor
  bool hasColor = false;
  bool bold = false;
  std::uint8_t effects = 0;  // TextEffect bits
};

// The markup our texts write: <b>, <color=#RRGGBB[AA]> (or #RGB, or a few names),
// <size=N> / <size=N%>, <bounce>, <wiggle>, <incr> (grow), <br>, each closed by </name>.
// Anything shaped like a tag is never shown: unknown tags and closing tags that match nothing
// open are dropped, and a closing tag ends the latest open tag of its name only. A '<' that does
// not start a tag is an ordinary character.
class RichText {
 public:
  static void Parse(std::string_view markup, float baseSize, std::vector<RichChar>& out);
  // The same characters without styling (rich text off keeps tags as text).
  static void ParsePlain(std::string_view text, float baseSize, std::vector<RichChar>& out);
  // The visible text of markup.
  [[nodiscard]] static std::string StripTags(std::string_view markup);
  // "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name; false when it is none of those.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace platform

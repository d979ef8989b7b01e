#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// UTF-8 helpers for the interface: text arrives as UTF-8 (scene strings, SDL text input) and is
// laid out per code point. Malformed bytes decode as U+FFFD, one per bad byte.
class Utf8 {
 public:
  // Decodes the code point starting at text[pos] and advances pos past it.
  static char32_t Next(std::string_view text, std::size_t& pos);
  static void Decode(std::string_view text, std::vector<char32_t>& out);
  static void Append(std::string& out, char32_t code);
  [[nodiscard]] static int Length(std::string_view text);
  // The first `count` code points of text.
  [[nodiscard]] static std::string Prefix(std::string_view text, int count);
  // text without its last code point (empty stays empty).
  [[nodiscard]] static std::string DropLast(std::string_view text);
};

}  // namespace platform

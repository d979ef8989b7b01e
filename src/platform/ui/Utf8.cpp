/*
 * Next is the one decoder: Decode, Length and Prefix all step through it, so they agree on where
 * each code point ends, malformed input included. Append is the reverse, and DropLast combines
 * Length and Prefix.
 */
#include "platform/ui/Utf8.h"

namespace platform {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
  // Needs pos < text.size(); it moves at least one byte, so the loops below end.
  const auto c0 = static_cast<unsigned char>(text[pos++]);
  if (c0 < 0x80) return c0;
  int extra = 0;
  char32_t code = 0;
  // The smallest code this length may carry, which rejects overlong forms: C0 80 gives 0, below
  // 0x80.
  char32_t min = 0;
  if ((c0 & 0xE0) == 0xC0) {
    extra = 1, code = c0 & 0x1F, min = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    extra = 2, code = c0 & 0x0F, min = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    extra = 3, code = c0 & 0x07, min = 0x10000;
  } else {
    return kReplacement;
  }
  // Reads ahead on a copy, so a failure leaves pos just after the first byte: a cut-off E2 82
  // gives two replacements.
  std::size_t p = pos;
  for (int i = 0; i < extra; ++i) {
    if (p >= text.size() || !IsContinuation(static_cast<unsigned char>(text[p])))
      return kReplacement;
    // E2 82 AC builds 0x2, 0x82, then 0x20AC.
    code = (code << 6) | (static_cast<unsigned char>(text[p++]) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kReplacement;
  pos = p;
  return code;
}

void Utf8::Decode(std::string_view text, std::vector<char32_t>& out) {
  std::size_t pos = 0;
  while (pos < text.size()) out.push_back(Next(text, pos));
}

void Utf8::Append(std::string& out, char32_t c) {
  // Surrogates and values past the Unicode range have no UTF-8 form.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int Utf8::Length(std::string_view text) {
  int n = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    Next(text, pos);
    ++n;
  }
  return n;
}

std::string Utf8::Prefix(std::string_view text, int count) {
  std::size_t pos = 0;
  for (int i = 0; i < count && pos < text.size(); ++i) Next(text, pos);
  // Copies the source bytes, malformed ones unchanged; a count of zero or less gives an empty
  // string.
  return std::string(text.substr(0, pos));
}

std::string Utf8::DropLast(std::string_view text) {
  const int n = Length(text);
  return n == 0 ? std::string() : Prefix(text, n - 1);
}

}  // namespace platform

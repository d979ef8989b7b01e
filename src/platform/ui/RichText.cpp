/*
 * Turns inline markup into characters that each carry a resolved style. A single left-to-right
 * walk keeps the list of open tags, recomputes the style from that list whenever a tag changes it,
 * and hands each character with its style to a callback. Parsing and tag stripping share the walk
 * and differ just in the callback, so they agree on what counts as a tag. The list belongs to the
 * thread and is cleared when a walk starts, so a callback must not start another walk on the same
 * thread.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/ui/Utf8.h"

namespace platform {
namespace {

enum class TagKind : std::uint8_t { Bold, Color, Size, Bounce, Wiggle, Grow, LineBreak, Unknown };

// The color counts just for Color tags and the size for Size tags. A percentage is already turned
// into a plain size when the tag is stored.
struct OpenTag {
  TagKind kind;
  Color color;
  float size = 0;
};

// The value is a view into the markup, so it must not outlive that text.
struct Tag {
  bool closing = false;
  TagKind kind = TagKind::Unknown;
  std::string_view value;
  std::size_t end = 0;  // index just past '>'
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts are needed because std::tolower is undefined for negative values, which UTF-8 bytes
  // have where char is signed.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

TagKind KindOf(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, TagKind>, 7> kNames{{
      {"b", TagKind::Bold},
      {"color", TagKind::Color},
      {"size", TagKind::Size},
      {"bounce", TagKind::Bounce},
      {"wiggle", TagKind::Wiggle},
      {"incr", TagKind::Grow},
      {"br", TagKind::LineBreak},
  }};
  for (const auto& [n, k] : kNames)
    if (EqualsNoCase(n, name)) return k;
  return TagKind::Unknown;
}

// Reads a tag at text[pos] == '<'; false when the characters there do not form one.
bool ReadTag(std::string_view text, std::size_t pos, Tag& tag) {
  // On failure the tag may be half filled, so callers may use it after true only, and must pass a
  // fresh one each time because closing is never reset here.
  std::size_t p = pos + 1;
  if (p < text.size() && text[p] == '/') {
    tag.closing = true;
    ++p;
  }
  const std::size_t nameStart = p;
  // A letter has to follow, so the '<' in "a < b" or "<3" stays text.
  if (p >= text.size() || !std::isalpha(static_cast<unsigned char>(text[p]))) return false;
  while (p < text.size() &&
         (std::isalnum(static_cast<unsigned char>(text[p])) || text[p] == '-' || text[p] == '_'))
    ++p;
  const std::string_view name = text.substr(nameStart, p - nameStart);
  // A closing tag takes no value, so "</size=3>" fails the '>' check below and stays text. A value
  // ends at '<' or a newline, which keeps an unfinished tag from swallowing the text after it: in
  // "<color=<b>" the first '<' is text and <b> is still read as a tag.
  if (p < text.size() && text[p] == '=' && !tag.closing) {
    const std::size_t valueStart = ++p;
    while (p < text.size() && text[p] != '>' && text[p] != '<' && text[p] != '\n') ++p;
    tag.value = text.substr(valueStart, p - valueStart);
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
        tag.value.back() == tag.value.front())
      tag.value = tag.value.substr(1, tag.value.size() - 2);
  }
  if (p >= text.size() || text[p] != '>') return false;
  tag.kind = KindOf(name);
  tag.end = p + 1;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The style of a character: the open tags, latest last.
struct Style {
  float size;
  Color color;
  bool hasColor = false;
  bool bold = false;
  std::uint8_t effects = 0;
};

// Replays the open tags from the base style, later ones overriding earlier ones, so removing a tag
// brings back what it covered. With base 20, <size=30><size=50%> gives 15, and one </size> returns
// to 30.
Style Resolve(const std::vector<OpenTag>& open, float baseSize) {
  Style s{baseSize, Color::white()};
  for (const OpenTag& t : open) {
    switch (t.kind) {
      case TagKind::Bold:
        s.bold = true;
        break;
      case TagKind::Color:
        s.color = t.color;
        s.hasColor = true;
        break;
      case TagKind::Size:
        s.size = t.size;
        break;
      case TagKind::Bounce:
        s.effects |= static_cast<std::uint8_t>(TextEffect::Bounce);
        break;
      case TagKind::Wiggle:
        s.effects |= static_cast<std::uint8_t>(TextEffect::Wiggle);
        break;
      case TagKind::Grow:
        s.effects |= static_cast<std::uint8_t>(TextEffect::Grow);
        break;
      default:
        break;
    }
  }
  return s;
}

bool ParseSize(std::string_view v, float current, float& out) {
  bool percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  float n = 0;
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole text must be a number, so "12px" and " 12" fail. Writing the test as !(n > 0) also
  // rejects NaN.
  if (ec != std::errc() || ptr != v.data() + v.size() || !(n > 0)) return false;
  // "inf", or percents of percents that overflow or vanish, give no usable size: a dropped tag.
  const float size = percent ? current * n / 100.0f : n;
  if (!(size > 0) || !std::isfinite(size)) return false;
  out = size;
  return true;
}

// The tags open at a point of a walk: one list per thread, kept, so parsing allocates nothing
// once it has grown.
std::vector<OpenTag>& OpenTags() {
  thread_local std::vector<OpenTag> open;
  open.clear();
  return open;
}

template <class Emit>
void Walk(std::string_view markup, float baseSize, Emit&& emit) {
  std::vector<OpenTag>& open = OpenTags();
  Style style = Resolve(open, baseSize);
  std::size_t pos = 0;
  while (pos < markup.size()) {
    Tag tag;
    if (markup[pos] == '<' && ReadTag(markup, pos, tag)) {
      pos = tag.end;
      if (tag.kind == TagKind::Unknown) continue;
      if (tag.kind == TagKind::LineBreak) {
        // A line break has no extent, so it never enters the open list, and </br> yields nothing.
        if (!tag.closing) emit(U'\n', style);
        continue;
      }
      if (tag.closing) {
        auto it = std::find_if(open.rbegin(), open.rend(),
                               [&](const OpenTag& o) { return o.kind == tag.kind; });
        // A reverse iterator's base() is one element further on, so std::next is needed to erase
        // the match itself. After <b><color=red>, a </b> removes the bold entry and leaves the
        // colour open.
        if (it != open.rend()) open.erase(std::next(it).base());
      } else {
        OpenTag o{tag.kind, Color::white(), 0};
        if (tag.kind == TagKind::Color && !RichText::ParseColor(tag.value, o.color)) continue;
        // Percentages apply to the size in force before this tag, so they nest. A value that does
        // not parse leaves the list and the style as they were.
        if (tag.kind == TagKind::Size && !ParseSize(tag.value, style.size, o.size)) continue;
        open.push_back(o);
      }
      style = Resolve(open, baseSize);
      continue;
    }
    emit(Utf8::Next(markup, pos), style);
  }
}

}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
  static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 10> kNamed{{
      {"white", 0xFFFFFF},
      {"black", 0x000000},
      {"red", 0xFF0000},
      {"green", 0x00FF00},
      {"blue", 0x0000FF},
      {"yellow", 0xFFFF00},
      {"orange", 0xFFA500},
      {"purple", 0xA020F0},
      {"cyan", 0x00FFFF},
      {"magenta", 0xFF00FF},
  }};
  if (v.empty()) return false;
  if (v[0] != '#') {
    for (const auto& [name, rgb] : kNamed)
      if (EqualsNoCase(name, v)) {
        out = Color::Hex(rgb);
        return true;
      }
    return false;
  }
  v.remove_prefix(1);
  // Checking all digits first means the conversions below never see the -1 of HexDigit. The output
  // is written on success only.
  for (char c : v)
    if (HexDigit(c) < 0) return false;
  auto byte = [&](std::size_t i) { return (HexDigit(v[i]) * 16 + HexDigit(v[i + 1])) / 255.0f; };
  if (v.size() == 3) {
    // Dividing one digit by 15 equals doubling it and dividing by 255: 8 gives 8/15, the same as
    // 0x88/255.
    out = Color(HexDigit(v[0]) / 15.0f, HexDigit(v[1]) / 15.0f, HexDigit(v[2]) / 15.0f, 1);
    return true;
  }
  if (v.size() != 6 && v.size() != 8) return false;
  out = Color(byte(0), byte(2), byte(4), v.size() == 8 ? byte(6) : 1.0f);
  return true;
}

void RichText::Parse(std::string_view markup, float baseSize, std::vector<RichChar>& out) {
  // Characters are appended and the vector is not cleared, so a caller reusing one must empty it
  // first.
  Walk(markup, baseSize, [&](char32_t c, const Style& s) {
    out.push_back({c, s.size, s.color, s.hasColor, s.bold, s.effects});
  });
}

void RichText::ParsePlain(std::string_view text, float baseSize, std::vector<RichChar>& out) {
  std::size_t pos = 0;
  while (pos < text.size()) out.push_back({Utf8::Next(text, pos), baseSize, Color::white()});
}

std::string RichText::StripTags(std::string_view markup) {
  std::string out;
  // The base size cannot affect the result, since sizes are discarded and a rejected size tag is
  // hidden just like an accepted one.
  Walk(markup, 1.0f, [&](char32_t c, const Style&) { Utf8::Append(out, c); });
  return out;
}

}  // namespace platform

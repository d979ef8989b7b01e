/*
 * Turns parsed characters into placed glyphs in one pass of stages: measure each character, break
 * the text into line ranges, measure the lines, drop those that do not fit, then align and place
 * the rest. The per-character arrays share the index of chars, and lines are half-open ranges into
 * them. Advances include the kerning before a character, so the later stages take it off again
 * wherever a character starts a line.
 */
#include "platform/ui/internal/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/FontCache.h"

namespace platform {
namespace {
bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}
}  // namespace

void TextLayout::Build(const std::vector<RichChar>& chars, const Settings& st, FontCache& fonts) {
  glyphs.clear();
  lineCount = 0;
  contentWidth = contentHeight = 0;
  const int n = static_cast<int>(chars.size());
  // As roomy as the characters' own buffer: a text grows all its buffers at the same steps.
  glyphs.reserve(chars.capacity());
  advances_.reserve(chars.capacity());
  kerns_.reserve(chars.capacity());
  sizes_.reserve(chars.capacity());
  advances_.assign(n, 0);
  kerns_.assign(n, 0);
  sizes_.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    const RichChar& c = chars[i];
    const bool bold = st.bold || c.bold;
    // Clamped before rounding: a size past the int range has no rounded value.
    const int px = static_cast<int>(
        std::lround(std::clamp(c.size * st.scale, static_cast<float>(FontCache::kMinPixelSize),
                               static_cast<float>(FontCache::kMaxPixelSize))));
    sizes_[i] = px;
    // A line feed keeps its size, which gives an otherwise empty line its height, but has no
    // advance.
    if (c.code == U'\n') continue;
    // Kerning applies only between neighbours of one pixel size on the same side of a line feed.
    if (i > 0 && sizes_[i - 1] == px && chars[i - 1].code != U'\n')
      kerns_[i] = static_cast<float>(fonts.Kerning(px, bold, chars[i - 1].code, c.code));
    advances_[i] = fonts.Glyph(px, bold, c.code).advance + kerns_[i];
  }

  // Break into lines [begin, end).
  std::vector<Line>& lines = lines_;
  lines.clear();
  int start = 0, lastSpace = -1;
  float x = 0;
  for (int i = 0; i < n;) {
    const char32_t code = chars[i].code;
    if (code == U'\n') {
      lines.push_back({start, i + 1});
      start = i + 1;
      x = 0;
      lastSpace = -1;
      ++i;
      continue;
    }
    // Spaces never force a break, so they may hang past the edge. Requiring i > start puts at
    // least one character on a line, so the loop ends even at zero width.
    if (st.wrap && i > start && !IsSpace(code) && x + advances_[i] > st.width + 0.01f) {
      // With advances of 10 and a width of 45, "ab cd" overflows at d: the line takes "ab " and
      // the next starts at c with x = 10. i stays put, so d is tested again on the new line.
      const int end = lastSpace >= start ? lastSpace + 1 : i;
      lines.push_back({start, end});
      start = end;
      lastSpace = -1;
      x = 0;
      for (int k = start; k < i; ++k) x += advances_[k];
      continue;
    }
    if (IsSpace(code)) lastSpace = i;
    x += advances_[i];
    ++i;
  }
  // Runs even for empty text or after a final line feed, so there is at least one line.
  lines.push_back({start, n});

  // Metrics of each line: its tallest size; an empty line takes the size of the character that
  // ends it (or the first character, or the text's base size).
  const int fallbackSize = n > 0 ? sizes_[0] : FontCache::kMinPixelSize;
  for (Line& l : lines) {
    // Trailing blanks do not count towards the width, so they do not shift centred or
    // right-aligned text.
    int last = l.end;
    while (last > l.begin && (chars[last - 1].code == U'\n' || IsSpace(chars[last - 1].code)))
      --last;
    for (int k = l.begin; k < last; ++k) l.width += advances_[k];
    if (last > l.begin) l.width -= kerns_[l.begin];
    const int from = l.begin, to = std::max(l.end, std::min(l.begin + 1, n));
    bool any = false;
    for (int k = from; k < to && k < n; ++k) {
      const FontMetrics m = fonts.Metrics(sizes_[k], st.bold || chars[k].bold);
      l.ascent = std::max(l.ascent, static_cast<float>(m.ascent));
      l.descent = std::max(l.descent, static_cast<float>(-m.descent));
      l.skip = std::max(l.skip, static_cast<float>(m.lineSkip));
      any = true;
    }
    // Reached only when the line begins at n: empty text, or the line after a final line feed.
    if (!any) {
      const FontMetrics m = fonts.Metrics(fallbackSize, st.bold);
      l.ascent = static_cast<float>(m.ascent);
      l.descent = static_cast<float>(-m.descent);
      l.skip = static_cast<float>(m.lineSkip);
    }
  }
  // Truncation keeps whole lines that fit (the first always).
  std::size_t keep = lines.size();
  if (st.overflow == TextOverflow::Truncate) {
    float h = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // With ascent 15, descent 5, skip 24 and spacing 1, lines end at 20, 44 and 68, so a height
      // of 50 keeps two.
      const float next =
          h + (k == 0 ? lines[k].ascent + lines[k].descent : lines[k].skip * st.lineSpacing);
      if (k > 0 && next > st.height + 0.5f) {
        keep = k;
        break;
      }
      h = next;
    }
  }
  float total = 0;
  for (std::size_t k = 0; k < keep; ++k)
    total += k + 1 == keep ? lines[k].ascent + lines[k].descent : lines[k].skip * st.lineSpacing;
  // The anchors run row by row, three to a row: MiddleRight is 5, so column 2, row 1.
  const int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
  // Text taller than the rectangle gets a negative top here when centred or at the bottom, and
  // spills over the upper edge.
  float top = row == 0 ? 0 : row == 1 ? (st.height - total) * 0.5f : st.height - total;
  lineCount = static_cast<int>(keep);
  contentHeight = total;
  for (std::size_t k = 0; k < keep; ++k) {
    const Line& l = lines[k];
    contentWidth = std::max(contentWidth, l.width);
    float pen = col == 0 ? 0 : col == 1 ? (st.width - l.width) * 0.5f : st.width - l.width;
    const float baseline = top + l.ascent;
    for (int i = l.begin; i < l.end; ++i) {
      const RichChar& c = chars[i];
      LaidGlyph g;
      g.code = c.code;
      g.pixelSize = sizes_[i];
      g.bold = st.bold || c.bold;
      if (i != l.begin) pen += kerns_[i];
      g.x = pen;
      // Subtracting each glyph's own ascent puts mixed sizes on one baseline.
      g.top = baseline - static_cast<float>(fonts.Metrics(sizes_[i], g.bold).ascent);
      g.index = i;
      g.line = static_cast<int>(k);
      g.color = c.color;
      g.hasColor = c.hasColor;
      g.effects = c.effects;
      glyphs.push_back(g);
      pen += advances_[i] - kerns_[i];
    }
    top += l.skip * st.lineSpacing;
  }
}

}  // namespace platform

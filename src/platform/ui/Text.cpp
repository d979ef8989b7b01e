#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/internal/UiRenderContext.h"

namespace platform {
namespace {

// A text's buffers start with room for this many characters and then double, so a score that
// gains a digit lays itself out again in the buffers it has.
constexpr std::size_t kFirstCharacterRoom = 32;

// Character animations, per character index i at unscaled time t; sizes in font pixels.
constexpr float kBounceHeight = 0.22f;  // of the font size
constexpr float kBounceSpeed = 7.0f;    // radians per second
constexpr float kBouncePhase = 0.55f;   // per character
constexpr float kWiggleAmount = 0.05f;
constexpr float kWiggleSpeedX = 23.0f, kWiggleSpeedY = 19.0f;
constexpr float kGrowAmount = 0.3f;
constexpr float kGrowSpeed = 6.0f;
constexpr float kGrowPhase = 0.45f;

bool SameSettings(const TextLayout::Settings& a, const TextLayout::Settings& b) {
  return a.width == b.width && a.height == b.height && a.scale == b.scale && a.wrap == b.wrap &&
         a.alignment == b.alignment && a.overflow == b.overflow && a.lineSpacing == b.lineSpacing &&
         a.bold == b.bold;
}

}  // namespace

void Text::Parse() const {
  if (parsed_ && parsedText_ == text && parsedSize_ == fontSize && parsedRich_ == richText) return;
  parsedText_ = text;
  parsedSize_ = fontSize;
  parsedRich_ = richText;
  parsed_ = true;
  laid_ = false;
  chars_.clear();
  if (chars_.capacity() < text.size())
    chars_.reserve(std::max({text.size(), 2 * chars_.capacity(), kFirstCharacterRoom}));
  if (richText)
    RichText::Parse(text, fontSize, chars_);
  else
    RichText::ParsePlain(text, fontSize, chars_);
}

int Text::characterCount() const {
  Parse();
  return static_cast<int>(chars_.size());
}

const std::vector<RichChar>& Text::characters() const {
  Parse();
  return chars_;
}

const TextLayout& Text::Layout(Vector2 size, float scale) const {
  Parse();
  TextLayout::Settings s;
  s.width = size.x * scale;
  s.height = size.y * scale;
  s.scale = scale;
  s.wrap = wordWrap;
  s.alignment = alignment;
  s.overflow = overflow;
  s.lineSpacing = lineSpacing;
  s.bold = bold;
  if (!laid_ || !SameSettings(s, laidSettings_)) {
    layout_.Build(chars_, s, FontCache::Shared());
    laidSettings_ = s;
    laid_ = true;
    ++layoutVersion_;
  }
  return layout_;
}

bool Text::ResolveGlyphs(GlyphAtlas& atlas) {
  const std::vector<LaidGlyph>& glyphs = layout_.glyphs;
  if (glyphsLayout_ != layoutVersion_ || glyphsAtlas_ != atlas.id()) {
    glyphsLayout_ = layoutVersion_;
    glyphsAtlas_ = atlas.id();
    infos_.reserve(glyphs.capacity());
    slots_.reserve(glyphs.capacity());
    infos_.assign(glyphs.size(), nullptr);
    slots_.assign(glyphs.size(), nullptr);
    resolvedBelow_ = 0;
    animated_ = false;
    for (const LaidGlyph& g : glyphs) animated_ = animated_ || g.effects != 0;
  }
  if (maxVisibleCharacters <= resolvedBelow_) return true;
  FontCache& fonts = FontCache::Shared();
  bool complete = true;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const LaidGlyph& g = glyphs[i];
    if (g.index >= maxVisibleCharacters) continue;
    if (!infos_[i]) infos_[i] = &fonts.Glyph(g.pixelSize, g.bold, g.code);
    if (slots_[i] || infos_[i]->width <= 0 || infos_[i]->height <= 0) continue;  // blanks have none
    // A full atlas is asked again every frame, as it may make room by moving to a new shelf.
    slots_[i] = atlas.Find(g.pixelSize, g.bold, g.code, *infos_[i]);
    complete = complete && slots_[i];
  }
  if (complete) resolvedBelow_ = maxVisibleCharacters;
  return complete;
}

void Text::Render(UiRenderContext& ctx, const UiNode& node) {
  const Color base = DrawColor(node, ctx.time());
  if (base.a <= 0 || text.empty() || maxVisibleCharacters <= 0) return;
  const float scale = node.canvas ? node.canvas->scaleFactor() : 1.0f;
  const TextLayout& layout = Layout({node.rect.w, node.rect.h}, scale);
  GlyphAtlas& atlas = ctx.atlas();

  // Layout pixels (y down from the rectangle's top-left) to the screen.
  Affine2 toScreen =
      node.toScreen * Affine2{1 / scale, 0, 0, -1 / scale, node.rect.x, node.rect.y + node.rect.h};
  const bool axisAligned = toScreen.b == 0 && toScreen.c == 0 &&
                           std::fabs(toScreen.a - 1) < 1e-4f && std::fabs(toScreen.d - 1) < 1e-4f;
  if (axisAligned) {  // whole pixels keep glyphs sharp
    toScreen.tx = std::round(toScreen.tx);
    toScreen.ty = std::round(toScreen.ty);
  }

  const bool complete = ResolveGlyphs(atlas);
  const float t = ctx.time();
  // The halo: each letter once more under itself, grown by the glow size on every side (one
  // extra copy keeps big titles cheap on the software renderer).
  const bool glow = glowSize > 0 && glowColor.a > 0;
  const float spread = glowSize * (node.canvas ? node.canvas->scaleFactor() : 1.0f);
  const Color halo(glowColor.r, glowColor.g, glowColor.b, glowColor.a * base.a);

  MeshKey key;
  key.Add(layoutVersion_).Add(atlas.id()).Add(maxVisibleCharacters).Add(base).Add(toScreen);
  key.Add(glow).Add(halo).Add(spread);
  if (animated_) key.Add(t);
  if (complete && key == drawnKey_) {
    for (std::size_t page = 0; page < pageMeshes_.size(); ++page)
      ctx.Submit(node, pageMeshes_[page], atlas.texture(static_cast<int>(page)));
    return;
  }
  if (complete)
    drawnKey_ = key;
  else
    drawnKey_.Invalidate();

  if (pageMeshes_.size() < static_cast<std::size_t>(atlas.pageCount()))
    pageMeshes_.resize(static_cast<std::size_t>(atlas.pageCount()));
  for (int page = 0; page < atlas.pageCount(); ++page) {
    UiMesh& mesh = pageMeshes_[static_cast<std::size_t>(page)];
    mesh.Clear();
    mesh.ReserveQuads(layout.glyphs.capacity() * (glow ? 2 : 1));
    for (int pass = glow ? 0 : 1; pass < 2; ++pass) {
      for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        const LaidGlyph& g = layout.glyphs[i];
        if (g.index >= maxVisibleCharacters) continue;
        const AtlasSlot* slot = slots_[i];
        if (!slot || slot->page != page) continue;
        const GlyphInfo& info = *infos_[i];
        float x0 = g.x + info.offsetX, y0 = g.top + info.offsetY;
        float x1 = x0 + info.width, y1 = y0 + info.height;
        if (g.effects != 0) {
          const float px = static_cast<float>(g.pixelSize);
          const float fi = static_cast<float>(g.index);
          float dx = 0, dy = 0, k = 1;
          if (g.effects & static_cast<std::uint8_t>(TextEffect::Bounce))
            dy -= kBounceHeight * px * std::fabs(std::sin(t * kBounceSpeed + fi * kBouncePhase));
          if (g.effects & static_cast<std::uint8_t>(TextEffect::Wiggle)) {
            dx += kWiggleAmount * px * std::sin(t * kWiggleSpeedX + fi * 1.7f);
            dy += kWiggleAmount * px * std::cos(t * kWiggleSpeedY + fi * 2.3f);
          }
          if (g.effects & static_cast<std::uint8_t>(TextEffect::Grow))
            k = 1 + kGrowAmount * (0.5f + 0.5f * std::sin(t * kGrowSpeed + fi * kGrowPhase));
          const float cx = (x0 + x1) * 0.5f, cy = (g.top + px * 0.5f);
          x0 = cx + (x0 - cx) * k + dx, x1 = cx + (x1 - cx) * k + dx;
          y0 = cy + (y0 - cy) * k + dy, y1 = cy + (y1 - cy) * k + dy;
        }
        Color c = base;
        if (g.hasColor) c = Color(g.color.r, g.color.g, g.color.b, g.color.a * base.a);
        const Vector2 p[4] = {toScreen.Apply({x0, y1}), toScreen.Apply({x0, y0}),
                              toScreen.Apply({x1, y0}), toScreen.Apply({x1, y1})};
        const Vector2 uv[4] = {
            {slot->u0, slot->v1}, {slot->u0, slot->v0}, {slot->u1, slot->v0}, {slot->u1, slot->v1}};
        if (pass == 1) {
          mesh.AddQuad(p, ToRgba8(c), uv);
          continue;
        }
        // Grown about the glyph's centre: screen space may be flipped, so grow from the centre.
        const Vector2 centre = (p[0] + p[2]) * 0.5f;
        Vector2 q[4];
        for (int k = 0; k < 4; ++k) {
          const Vector2 d = p[k] - centre;
          q[k] = p[k] + Vector2{d.x >= 0 ? spread : -spread, d.y >= 0 ? spread : -spread};
        }
        mesh.AddQuad(q, ToRgba8(halo), uv);
      }
    }
    ctx.Submit(node, mesh, atlas.texture(page));
  }
  // Pages beyond the atlas' own (one made by another atlas) hold nothing of this one.
  for (std::size_t page = static_cast<std::size_t>(atlas.pageCount()); page < pageMeshes_.size();
       ++page)
    pageMeshes_[page].Clear();
}

}  // namespace platform

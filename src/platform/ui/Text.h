#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/internal/GlyphAtlas.h"
#include "platform/ui/internal/MeshKey.h"
#include "platform/ui/internal/TextLayout.h"
#include "platform/ui/internal/UiMesh.h"

namespace platform {

// A text element: a UTF-8 string in the interface font, laid out in its rectangle. With rich text
// on (the default) the string's tags style and animate single characters (see RichText):
// <bounce> hops, <wiggle> jitters and <incr> swells them, on unscaled time. Only the first
// maxVisibleCharacters characters (counted after tags are removed, spaces and line breaks
// included) are drawn. The pointer passes through texts unless raycastTarget is switched on.
class Text : public Graphic {
 public:
  static constexpr int kUnlimited = 99999;

  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 36;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wordWrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  bool richText = true;
  bool bold = false;
  float lineSpacing = 1;
  int maxVisibleCharacters = kUnlimited;
  // A neon halo drawn under the letters: copies in glowColor spread glowSize canvas units around
  // them (nothing while glowSize is 0 or the colour is clear). Its alpha follows the text's.
  Color glowColor = Color::clear();
  float glowSize = 0;

  // Characters of text after tags are removed.
  [[nodiscard]] int characterCount() const;
  [[nodiscard]] const std::vector<RichChar>& characters() const;
  // The layout for a rectangle of the given size in canvas units at a raster scale.
  const TextLayout& Layout(Vector2 size, float scale) const;

  void Render(UiRenderContext& ctx, const UiNode& node) override;

 private:
  void Parse() const;
  // Looks up the glyphs and atlas slots of the visible characters not looked up yet; false
  // while the atlas has no room for one of them.
  bool ResolveGlyphs(GlyphAtlas& atlas);

  // Caches, rebuilt when what they were made from changes.
  mutable std::string parsedText_;
  mutable float parsedSize_ = -1;
  mutable bool parsedRich_ = true;
  mutable bool parsed_ = false;
  mutable std::vector<RichChar> chars_;
  mutable TextLayout layout_;
  mutable TextLayout::Settings laidSettings_;
  mutable bool laid_ = false;
  mutable std::uint64_t layoutVersion_ = 0;  // counts the layouts made

  // Per laid-out glyph, for one layout on one atlas: its glyph and atlas slot once looked up
  // (lookups that hit change nothing, so their answers keep).
  std::uint64_t glyphsLayout_ = 0, glyphsAtlas_ = 0;
  std::vector<const GlyphInfo*> infos_;
  std::vector<const AtlasSlot*> slots_;
  int resolvedBelow_ = 0;  // every character before this index is looked up
  bool animated_ = false;  // some glyph moves with time
  // The last meshes drawn, one per atlas page, and what they were made from.
  std::vector<UiMesh> pageMeshes_;
  MeshKey drawnKey_;
};

}  // namespace platform

/*
 * Draws and lays out one text element and checks the glyph quads, line breaks, alignment, colours
 * and typed-out reveal. Drawing tests render a frame through the fixture and look at its textured
 * batches, while layout tests ask the text for its layout directly. The font cache is shared, so
 * its counters are compared with values taken earlier in the same test.
 */
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "UiFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/Typewriter.h"

namespace platform {
namespace {

class TextTest : public testsupport::UiFixture {
 public:
  TextTest() { text = &UiFactory::CreateText(*scene, "Label", root(), {900, 200}, "", 40); }
  // Glyph quads drawn this frame.
  int Glyphs() {
    // Every call draws a new frame, so calling this is also how a test advances the drawing.
    // Untextured batches are not glyphs, and each glyph quad has four vertices.
    const auto& layer = Draw();
    int quads = 0;
    for (const DrawBatch& b : layer.batches)
      if (b.texture != kNoTexture) quads += b.vertexCount / 4;
    return quads;
  }
  // Returns a copy, so vertices from two frames can be compared. Batch order is kept, and glyph g
  // takes entries 4g to 4g + 3.
  std::vector<RenderVertex> GlyphVertices() {
    const auto& layer = Draw();
    std::vector<RenderVertex> out;
    for (const DrawBatch& b : layer.batches)
      if (b.texture != kNoTexture)
        out.insert(out.end(), layer.vertices.begin() + b.firstVertex,
                   layer.vertices.begin() + b.firstVertex + b.vertexCount);
    return out;
  }
  Text* text;
};

// A missing font would make the drawing tests fail in confusing ways, so this one names the path.
// The two code points check coverage beyond ASCII.
TEST_F(TextTest, TheFontIsThere) {
  ASSERT_TRUE(FontCache::Shared().available()) << QUORVEL_FONT_PATH;
  EXPECT_TRUE(FontCache::Shared().HasGlyph(U'\u00E9'));
  EXPECT_TRUE(FontCache::Shared().HasGlyph(U'\u03A9'));
}

struct VisibleCase {
  const char* name;
  const char* text;
  int limit;
  // Can be lower than the limit, because spaces use up the limit but draw no quad.
  int glyphs;
};

void PrintTo(const VisibleCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.text << "\" limited to " << c.limit << " draws " << c.glyphs;
}

// Joins the text fixture with the parameter interface, so each case gets a fresh label and scene.
class VisibleCharacters : public TextTest, public ::testing::WithParamInterface<VisibleCase> {};

TEST_P(VisibleCharacters, DrawsOnlyTheFirstCharacters) {
  text->text = GetParam().text;
  text->maxVisibleCharacters = GetParam().limit;
  EXPECT_EQ(Glyphs(), GetParam().glyphs);
}

// Limit 7 on "Hello World" reaches the W: seven characters, one a space, so six quads. The UTF-8
// case has nine characters, two of them spaces, so seven. Its literal is split before the e
// because a hex escape would otherwise take that letter as another digit.
INSTANTIATE_TEST_SUITE_P(
    Limits, VisibleCharacters,
    ::testing::Values(VisibleCase{"Unlimited", "Hello World", Text::kUnlimited, 10},
                      VisibleCase{"FirstFive", "Hello World", 5, 5},
                      VisibleCase{"SpaceCountsButDrawsNothing", "Hello World", 7, 6},
                      VisibleCase{"None", "Hello World", 0, 0},
                      VisibleCase{"TagsDoNotCount", "<bounce>Wave 12</wave>", 6, 5},
                      VisibleCase{"ColourTagDoesNotCount", "<color=#FF0000>ab</color>cd", 3, 3},
                      VisibleCase{"Utf8CharactersCountOnce",
                                  "Gr\xC3\xBC\xC3\x9F"
                                  "e \xE2\x9C\x93 \xCE\xA9",
                                  99, 7}),
    testsupport::CaseName{});

TEST_F(TextTest, CharacterCountIsWithoutTags) {
  text->text = "<wiggle><incr>+250</incr></wiggle>";
  EXPECT_EQ(text->characterCount(), 4);
  text->richText = false;
  // With rich text off the tags count as text: 8 + 6 + 4 + 7 + 9 = 34.
  EXPECT_EQ(text->characterCount(), 34);
}

TEST_F(TextTest, SteadyFramesRasteriseAndUploadNothing) {
  text->text = "Steady <b>frames</b> \xE2\x9C\x93";
  // The first draw fills the cache and the atlas, so the counters are read after it.
  Glyphs();
  const int rasterised = FontCache::Shared().rasterised();
  const int uploads = renderer.atlas().uploads();
  for (int i = 0; i < 3; ++i) Glyphs();
  EXPECT_EQ(FontCache::Shared().rasterised(), rasterised);
  EXPECT_EQ(renderer.atlas().uploads(), uploads);
  // The letters are chosen per style: S, t, e, a, d were drawn regular and r, a, m bold. A letter
  // new to its style would have to be rasterised.
  text->text = "Stead <b>ram</b>";  // glyphs it already has
  Glyphs();
  EXPECT_EQ(FontCache::Shared().rasterised(), rasterised);
}

// Huge letters fill the atlas: what fits is drawn, the same frame after frame, and a text that
// comes later finds no room either.
TEST_F(TextTest, AFullAtlasDrawsWhatFitsFrameAfterFrame) {
  text->fontSize = 500;
  text->wordWrap = false;
  text->text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::vector<RenderVertex> first = GlyphVertices();
  EXPECT_GT(first.size(), 0u);
  // Fewer than 52 quads shows that some letters found no room, and the page count below confirms
  // that the atlas is at its limit.
  EXPECT_LT(first.size(), 52u * 4);
  EXPECT_EQ(renderer.atlas().pageCount(), GlyphAtlas::kMaxPages);
  const std::vector<RenderVertex> again = GlyphVertices();
  ASSERT_EQ(again.size(), first.size());
  // Equal u and v mean that each glyph kept its place in the atlas, and equal x that the same
  // letters were drawn.
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(again[i].x, first[i].x);
    EXPECT_EQ(again[i].u, first[i].u);
    EXPECT_EQ(again[i].v, first[i].v);
  }
  // Digits at this size are new glyphs, so with the atlas full the vertex count must not grow.
  UiFactory::CreateText(*scene, "Late", root(), {900, 200}, "0123456789", 500);
  EXPECT_EQ(GlyphVertices().size(), first.size());
}

TEST_F(TextTest, WrapsAtSpacesInsideTheRectangle) {
  text->text = "the quick brown fox jumps over the lazy dog";
  const TextLayout& one = text->Layout({2000, 200}, 1);
  EXPECT_EQ(one.lineCount, 1);
  const TextLayout& wrapped = text->Layout({300, 400}, 1);
  EXPECT_GT(wrapped.lineCount, 2);
  FontCache& fonts = FontCache::Shared();
  for (const LaidGlyph& g : wrapped.glyphs) {
    // A space may hang past the right edge at the end of a line, so it is left out of the width
    // check.
    if (g.code == U' ') continue;
    EXPECT_LE(g.x + fonts.Glyph(g.pixelSize, g.bold, g.code).advance, 300.5f) << char(g.code);
    EXPECT_GE(g.x, -0.5f);
  }
  // Words are not split: each line starts a word.
  for (std::size_t i = 1; i < wrapped.glyphs.size(); ++i) {
    // The space at a break stays at the end of the old line, so it is the glyph just before each
    // change of line.
    if (wrapped.glyphs[i].line != wrapped.glyphs[i - 1].line) {
      EXPECT_EQ(wrapped.glyphs[i - 1].code, U' ');
    }
  }

  // The text needs more than two lines at this width, but a height of 60 has room for one line of
  // size 40.
  text->overflow = TextOverflow::Truncate;
  EXPECT_EQ(text->Layout({300, 60}, 1).lineCount, 1);
}

TEST_F(TextTest, HugeAndTinySizesUseTheLargestAndSmallestFace) {
  // Both sizes are valid to the parser but far outside what a font face can be, so the layout
  // clamps them.
  text->text = "<size=3e38>W</size><size=0.001>W";
  const TextLayout& layout = text->Layout({2000, 2000}, 1);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_EQ(layout.glyphs[0].pixelSize, FontCache::kMaxPixelSize);
  EXPECT_EQ(layout.glyphs[1].pixelSize, FontCache::kMinPixelSize);
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
  text->text = "abc";
  text->alignment = TextAnchor::UpperLeft;
  const float left = text->Layout({900, 200}, 1).glyphs[0].x;
  text->alignment = TextAnchor::LowerRight;
  const TextLayout& br = text->Layout({900, 200}, 1);
  EXPECT_NEAR(left, 0, 0.01f);
  // The first glyph starts the single line, so its x plus the content width is the right edge of
  // the block. The same sum downwards gives the bottom edge, with a looser tolerance.
  EXPECT_NEAR(br.glyphs[0].x + br.contentWidth, 900, 0.01f);
  EXPECT_NEAR(br.glyphs[0].top + br.contentHeight, 200, 2.0f);
}

TEST_F(TextTest, AnimatedTagsMoveOnlyTheirCharacters) {
  text->text = "<bounce>up</bounce>still<wiggle>wig</wiggle><incr>big</incr>";
  Step(3);
  const auto a = GlyphVertices();
  StepSeconds(0.2);
  const auto b = GlyphVertices();
  ASSERT_EQ(a.size(), b.size());
  ASSERT_EQ(a.size(), 13u * 4);
  // True when any corner of the glyph differs between the two frames by more than a hundredth of a
  // pixel in x or y.
  auto moved = [&](int glyph) {
    for (int k = 0; k < 4; ++k) {
      const RenderVertex &p = a[glyph * 4 + k], &q = b[glyph * 4 + k];
      if (std::fabs(p.x - q.x) > 0.01f || std::fabs(p.y - q.y) > 0.01f) return true;
    }
    return false;
  };
  EXPECT_TRUE(moved(0));
  EXPECT_TRUE(moved(1));
  // Glyph indices follow the visible text: up is 0 and 1, still is 2 to 6, wig is 7 to 9 and big
  // is 10 to 12.
  for (int g = 2; g < 7; ++g) EXPECT_FALSE(moved(g)) << g;
  for (int g = 7; g < 13; ++g) EXPECT_TRUE(moved(g)) << g;
}

TEST_F(TextTest, ColourAlphaAndTagColours) {
  text->text = "a<color=#00FF00>b</color>";
  text->color = Color(1, 0, 0, 0.5f);
  const auto v = GlyphVertices();
  // Two glyphs of four vertices, so entry 0 belongs to a and entry 4 to b.
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(v[0].r, 255);
  EXPECT_EQ(v[0].a, 128);
  EXPECT_EQ(v[4].g, 255);
  EXPECT_EQ(v[4].r, 0);
  EXPECT_EQ(v[4].a, 128);  // the text's alpha still fades tagged characters
  // A fully transparent text adds no glyph quads at all.
  text->color.a = 0;
  EXPECT_TRUE(GlyphVertices().empty());
}

TEST_F(TextTest, TypewriterRevealsOverScaledOrRealTimeAndRestarts) {
  text->text = "<b>0123456789</b>";
  auto& tw = text->gameObject().AddComponent<Typewriter>();
  tw.charactersPerSecond = 16;
  int finished = 0;
  tw.onFinished.AddListener([&] { ++finished; });
  EXPECT_EQ(text->maxVisibleCharacters, 0);  // starts on activation
  StepSeconds(0.25);                         // 16 frames of 1/64 s: 4 characters
  EXPECT_EQ(text->maxVisibleCharacters, 4);
  // The time scale is global, so it is set back to 1 at the end of the test.
  Time::SetTimeScale(0);
  StepSeconds(0.25);
  EXPECT_EQ(text->maxVisibleCharacters, 4);  // scaled time stands still
  tw.useUnscaledTime = true;
  StepSeconds(0.25);
  EXPECT_EQ(text->maxVisibleCharacters, 8);
  // Another four would make 12, past the ten characters, so typing ends, the limit is lifted and
  // the listener runs once.
  StepSeconds(0.25);
  EXPECT_FALSE(tw.isTyping());
  EXPECT_EQ(text->maxVisibleCharacters, Text::kUnlimited);
  EXPECT_EQ(finished, 1);
  tw.Restart();
  EXPECT_EQ(text->maxVisibleCharacters, 0);
  // Unscaled time is still on, so the restart runs although the scale is 0: 16 * 0.125 = 2
  // characters.
  StepSeconds(0.125);
  EXPECT_EQ(text->maxVisibleCharacters, 2);
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace platform

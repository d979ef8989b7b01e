/*
 * Parses marked-up strings and checks the record produced for each visible character: its code,
 * size, colour, weight and effects. A table of cases covers which tags vanish, which stay as text
 * and how long effects last, and separate tests cover sizes, colours and malformed UTF-8.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "platform/ui/Utf8.h"

namespace platform {
namespace {

// Effects are bits in one byte, so nested tags are written as W | G and a character without
// effects as 0.
constexpr std::uint8_t B = static_cast<std::uint8_t>(TextEffect::Bounce);
constexpr std::uint8_t W = static_cast<std::uint8_t>(TextEffect::Wiggle);
constexpr std::uint8_t G = static_cast<std::uint8_t>(TextEffect::Grow);

struct TagCase {
  const char* name;
  const char* markup;
  const char* visible;
  // Left empty, the per-character check is skipped and the visible text alone is compared.
  std::vector<std::uint8_t> effects;  // per visible character, when given
};

// GoogleTest finds this by name and uses it to describe the case when a check fails.
void PrintTo(const TagCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.markup << "\" shows \"" << c.visible << "\"";
}

class RichTextTags : public ::testing::TestWithParam<TagCase> {};

// Runs the parser and StripTags on the same markup, so the two cannot disagree on what counts as a
// tag.
TEST_P(RichTextTags, ShowsOnlyTextAndAppliesEffects) {
  const TagCase& c = GetParam();
  std::vector<RichChar> chars;
  RichText::Parse(c.markup, 36, chars);
  std::string shown;
  for (const RichChar& ch : chars) Utf8::Append(shown, ch.code);
  EXPECT_EQ(shown, c.visible);
  EXPECT_EQ(RichText::StripTags(c.markup), c.visible);
  if (c.effects.empty()) return;
  // Stops on a length mismatch, because the loop indexes both lists with the same counter.
  ASSERT_EQ(chars.size(), c.effects.size());
  for (std::size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(chars[i].effects, c.effects[i]) << i;
}

// In CloseEndsItsOwnName, b carries both effects, the bounce close then removes bounce from
// beneath the open wiggle, so c keeps W and d has none.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTags,
    ::testing::Values(
        // The wave banner closes a tag it never opened: the bounce stays open to the end.
        TagCase{
            "UnopenedCloseKeepsTheTagOpen", "<bounce>Wave 3</wave>", "Wave 3", {B, B, B, B, B, B}},
        TagCase{"NestedTags", "<wiggle><incr>+50</incr></wiggle>", "+50", {W | G, W | G, W | G}},
        // Closing tags end the latest tag of their own name, whatever is open above it.
        TagCase{"CloseEndsItsOwnName",
                "<bounce>a<wiggle>b</bounce>c</wiggle>d",
                "abcd",
                {B, B | W, W, 0}},
        TagCase{"UnknownTagsVanish", "a<unknown>b</unknown>c<sprite=3>", "abc", {0, 0, 0}},
        TagCase{"StrayClosesVanish", "</b></bounce>plain", "plain", {0, 0, 0, 0, 0}},
        TagCase{"NamesIgnoreCase", "<BOUNCE>x</Bounce>y", "xy", {B, 0}},
        // Text that is not shaped like a tag stays text.
        TagCase{"LessThanStaysText", "x < y <3 a<b", "x < y <3 a<b", {}},
        TagCase{"EmptyBracketsStayText", "<>< / >", "<>< / >", {}},
        TagCase{"LineBreak", "line<br>break", "line\nbreak", {}},
        TagCase{"BadColourIsDropped", "<color=#nothex>grey</color>", "grey", {}},
        TagCase{"Utf8StaysWhole", "h\xC3\xA9llo \xE2\x9C\x93", "h\xC3\xA9llo \xE2\x9C\x93", {}}),
    testsupport::CaseName{});

TEST(RichText, StylesFromTags) {
  std::vector<RichChar> chars;
  // With a base size of 36, 50% gives 18 and a plain 20 is taken as it is. The fourth colour byte
  // is alpha: hex 80 is 128, so 128 / 255.
  RichText::Parse("<color=#FF000080>r</color>n<size=50%><b>s</b></size><size=20>t", 36, chars);
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_TRUE(chars[0].hasColor);
  EXPECT_FLOAT_EQ(chars[0].color.r, 1);
  EXPECT_FLOAT_EQ(chars[0].color.g, 0);
  EXPECT_NEAR(chars[0].color.a, 128 / 255.0f, 1e-6);
  EXPECT_FALSE(chars[1].hasColor);
  EXPECT_FLOAT_EQ(chars[1].size, 36);
  EXPECT_FLOAT_EQ(chars[2].size, 18);
  EXPECT_TRUE(chars[2].bold);
  EXPECT_FALSE(chars[3].bold);
  EXPECT_FLOAT_EQ(chars[3].size, 20);
}

TEST(RichText, InvalidValuesAreDroppedTags) {
  std::vector<RichChar> chars;
  // Each value is rejected for its own reason: too few colour digits, a negative size and a size
  // that is no number. The letters after them keep the base style.
  RichText::Parse("<color=#12>a</color><size=-4>b<size=big>c", 36, chars);
  ASSERT_EQ(chars.size(), 3u);
  for (const RichChar& c : chars) {
    EXPECT_FALSE(c.hasColor);
    EXPECT_FLOAT_EQ(c.size, 36);
  }
}

TEST(RichText, SizesThatOverflowOrVanishAreDroppedTags) {
  std::vector<RichChar> chars;
  // A percentage applies to the size in force, so 1000% on 3e38 would overflow and b keeps 3e38.
  // The last percentage would take 1e-40 down to zero, so it is dropped too.
  RichText::Parse(
      "<size=inf>a</size><size=3e38><size=1000%>b</size></size>"
      "<size=1e-40><size=0.0001%>c",
      36, chars);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_FLOAT_EQ(chars[0].size, 36);
  EXPECT_FLOAT_EQ(chars[1].size, 3e38f) << "ten times would be past any float";
  EXPECT_GT(chars[2].size, 0) << "a ten-thousandth would round to nothing";
}

TEST(RichText, ColorValues) {
  Color c;
  EXPECT_TRUE(RichText::ParseColor("#0F0", c));
  EXPECT_FLOAT_EQ(c.g, 1);
  EXPECT_TRUE(RichText::ParseColor("Red", c));
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FALSE(RichText::ParseColor("#12345", c));
  EXPECT_FALSE(RichText::ParseColor("teal-ish", c));
}

TEST(Utf8, MalformedBytesDecodeAsReplacement) {
  std::vector<char32_t> out;
  // C3 announces a second byte, but an opening bracket follows. The lone C3 becomes a replacement
  // character and the bracket is kept, while E2 9C 93 decodes as one character.
  Utf8::Decode("a\xC3(\xE2\x9C\x93\xFF", out);
  EXPECT_EQ(out, (std::vector<char32_t>{U'a', 0xFFFD, U'(', 0x2713, 0xFFFD}));
  // Both helpers work in whole characters: the last one here is three bytes long, and a prefix of
  // two characters takes three bytes.
  EXPECT_EQ(Utf8::DropLast("\xC3\xA9\xE2\x9C\x93"), "\xC3\xA9");
  EXPECT_EQ(Utf8::Prefix("h\xC3\xA9llo", 2), "h\xC3\xA9");
}

}  // namespace
}  // namespace platform

// Images and texts keep the mesh they drew and send it again while nothing it was made from
// changed. After any change, a graphic that drew before must draw exactly what a twin drawing
// for the first time draws.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/CaseName.h"

#include "UiFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Shape.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Compares with no tolerance: position and texture coordinates must match exactly as well as the
// colour channels, so a mesh that is nearly right still fails.
bool Same(const RenderVertex& a, const RenderVertex& b) {
  return a.x == b.x && a.y == b.y && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a &&
         a.u == b.u && a.v == b.v;
}

// The size test comes first because this form of std::equal takes no end for b and would read past
// a shorter vector.
bool Same(const std::vector<RenderVertex>& a, const std::vector<RenderVertex>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](const auto& x, const auto& y) { return Same(x, y); });
}

// One change to a graphic of type G. The callbacks take a reference and run once per twin, so
// whatever they alter outside the graphic is altered twice unless they guard against it, as
// ShapeGrows does.
template <class G>
struct KeptCase {
  const char* name;
  std::function<void(G&)> setUp;   // both twins, before the first draw
  std::function<void(G&)> change;  // both twins, after it (a frame passes too)
  // Rows that leave this out expect the change to show; the Nothing rows pass false and expect the
  // same vertices as before.
  bool changesTheMesh = true;
};

template <class G>
void PrintTo(const KeptCase<G>& c, std::ostream* os) {
  *os << c.name;
}

class KeptMeshTest : public testsupport::UiFixture {
 public:
  // The drawn vertices of the warm twin (drawn first) and of the fresh one.
  template <class G>
  void Check(const KeptCase<G>& c, const std::function<G&(const char*)>& make) {
    // Warm is made before Fresh under the same parent, so its vertices come first in the layer.
    // The split into halves below depends on this order.
    G& warm = make("Warm");
    G& fresh = make("Fresh");
    c.setUp(warm);
    c.setUp(fresh);
    // Switched off before the first draw, so Fresh has no mesh to reuse when it comes back after
    // the change.
    fresh.gameObject().SetActive(false);
    Draw();
    // Taken as a copy, so the later draw cannot alter what it is compared with.
    const std::vector<RenderVertex> before = Draw().vertices;  // the second draw reuses
    // Without this, a graphic that draws nothing would match its twin and prove nothing.
    ASSERT_FALSE(before.empty());

    c.change(warm);
    c.change(fresh);
    fresh.gameObject().SetActive(true);
    // Needed by the Time case, whose change is empty: its animated text differs purely because a
    // frame has passed.
    Step();  // time moves on too
    const std::vector<RenderVertex>& both = Draw().vertices;
    // Twins that agree give equal counts, so an odd total already means they differ, and halving
    // it would be meaningless.
    ASSERT_EQ(both.size() % 2, 0u);
    const std::vector<RenderVertex> warmNow(both.begin(), both.begin() + both.size() / 2);
    const std::vector<RenderVertex> freshNow(both.begin() + both.size() / 2, both.end());
    EXPECT_TRUE(Same(warmNow, freshNow));
    // Checks the case itself: a change that leaves the picture as it was could not tell a stale
    // mesh from a new one.
    EXPECT_EQ(!Same(before, warmNow), c.changesTheMesh);
  }
};

// A shape of the test's own that a case may grow.
Shape& Growing() {
  // Static, because sprites are made from its address and the growth must reach both twins. The
  // added triangle stays for the rest of the process.
  static Shape shape = [] {
    Shape s("growing");
    s.AddPolygon({{0, 1}, {1, -1}, {-1, -1}}, Color(0.2f, 0.8f, 1, 0.5f), 0.1f);
    return s;
  }();
  return shape;
}

const Shape& Square() {
  static const Shape shape = [] {
    Shape s("square");
    s.AddFill({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, Color(1, 0.5f, 0, 1));
    return s;
  }();
  return shape;
}

// Dereferences without a check, so the component's object must have a RectTransform.
RectTransform& Rect(Component& c) {
  return *c.gameObject().GetComponent<RectTransform>();
}

using ImageCase = KeptCase<Image>;
class KeptImageMesh : public KeptMeshTest, public ::testing::WithParamInterface<ImageCase> {};

// The twins differ in name alone, and ShapeGrows uses that name to grow the shared shape once.
TEST_P(KeptImageMesh, IsTheMeshMadeAnew) {
  Check<Image>(GetParam(), [&](const char* name) -> Image& {
    Image& img = UiFactory::CreateImage(*scene, name, root(), {300, 200}, Color(0.4f, 0.9f, 1));
    Rect(img).anchoredPosition = {100, 50};
    return img;
  });
}

auto NoSetUp = [](Image&) {};
// A partial fill of 0.4, which is 144 degrees of a full turn, so that the origin and direction of
// the sweep make a visible difference.
auto Radial = [](Image& i) {
  i.sprite = Sprite(&Square());
  i.fillMethod = FillMethod::Radial360;
  i.fillAmount = 0.4f;
};
// Does not touch the highlight. The GlowWidth case raises it to 1 in its own set-up before
// widening the glow.
auto Framed = [](Image& i) {
  i.borderWidth = 6;
  i.borderColor = Color(1, 0.2f, 0.6f);
  i.glowWidth = 12;
};

// Each row changes one input of the mesh. MaterialAlpha and ShapeGrows alter what the image points
// to while its own pointers stay the same, so watching the image's fields alone would miss them.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptImageMesh,
    ::testing::Values(
        ImageCase{"Colour", NoSetUp, [](Image& i) { i.color = Color(1, 0, 0, 0.5f); }},
        ImageCase{"Tint", NoSetUp, [](Image& i) { i.SetTint(Color(0.5f, 0.5f, 0.5f)); }},
        ImageCase{"GroupAlpha", NoSetUp,
                  [](Image& i) { i.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f; }},
        ImageCase{"MaterialAlpha", [](Image& i) { i.material = Material::Create("Kept"); },
                  [](Image& i) { i.material->SetFloat(Material::kAlpha, 0.25f); }},
        ImageCase{"Place", NoSetUp,
                  [](Image& i) {
                    // A move from {100, 50} with the size unchanged, so every vertex shifts but
                    // the shape stays.
                    Rect(i).anchoredPosition = {-40, 10};
                  }},
        ImageCase{"Size", NoSetUp,
                  [](Image& i) {
                    Rect(i).sizeDelta = {120, 220};
                  }},
        ImageCase{"Rotation", NoSetUp, [](Image& i) { i.transform().SetLocalRotation(30); }},
        ImageCase{"Sprite", NoSetUp, [](Image& i) { i.sprite = Sprite(&Square()); }},
        ImageCase{"PreserveAspect", [](Image& i) { i.sprite = Sprite(&Square()); },
                  [](Image& i) { i.preserveAspect = true; }},
        ImageCase{"ShapeGrows", [](Image& i) { i.sprite = Sprite(&Growing()); },
                  [](Image& i) {
                    // Once, for the warm twin's change: both then show the grown shape.
                    if (i.gameObject().name == "Warm")
                      Growing().AddFill({{0.5f, 0.5f}, {1, 1}, {0.5f, 1}}, Color(1, 1, 0, 1));
                  }},
        ImageCase{"FillAmount", Radial, [](Image& i) { i.fillAmount = 0.7f; }},
        ImageCase{"FillOrigin", Radial, [](Image& i) { i.fillOrigin = 2; }},
        ImageCase{"FillDirection", Radial, [](Image& i) { i.fillClockwise = false; }},
        ImageCase{"FillMethod", Radial, [](Image& i) { i.fillMethod = FillMethod::Vertical; }},
        ImageCase{"BorderColour", Framed, [](Image& i) { i.borderColor = Color(0, 1, 0); }},
        ImageCase{"BorderWidth", Framed, [](Image& i) { i.borderWidth = 2; }},
        ImageCase{"Highlight", Framed, [](Image& i) { i.SetHighlight(0.6f); }},
        ImageCase{"GlowWidth", [](Image& i) { Framed(i), i.SetHighlight(1); },
                  [](Image& i) { i.glowWidth = 30; }},
        ImageCase{"Nothing", Radial, [](Image&) {}, false}),
    testsupport::CaseName{});

using TextCase = KeptCase<Text>;
class KeptTextMesh : public KeptMeshTest, public ::testing::WithParamInterface<TextCase> {};

// Runs the same twin check on text; the wide 900 by 200 box and the words are shared by the rows
// unless a row replaces them.
TEST_P(KeptTextMesh, IsTheMeshMadeAnew) {
  Check<Text>(GetParam(), [&](const char* name) -> Text& {
    Text& t = UiFactory::CreateText(*scene, name, root(), {900, 200}, "Kept glyphs", 48);
    // Starts at a fraction of a unit. The Place row moves x from 0.25 to -100.5, a shift of
    // 100.75, so shifting the old glyphs by whole units would not give the right mesh.
    Rect(t).anchoredPosition = {0.25f, 100};
    return t;
  });
}

auto Plain = [](Text&) {};
// Animated tags make the mesh depend on time as well as on the fields, so an unchanged text must
// still be rebuilt.
auto Hopping = [](Text& t) { t.text = "<bounce>Hop</bounce> and <wiggle>jiggle</wiggle>"; };
// Serves as the change in GlowOn and as the set-up in GlowColour and GlowSize.
auto Glowing = [](Text& t) {
  t.glowColor = Color(1, 0.3f, 0.8f, 0.6f);
  t.glowSize = 4;
};

// Time and Nothing both have an empty change and differ in the text alone: the animated one must
// change and the plain one must not. The limits of 3 and 8 both cut "Kept glyphs", which has 11
// characters, so raising the limit shows more glyphs.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptTextMesh,
    ::testing::Values(
        TextCase{"Words", Plain, [](Text& t) { t.text = "Other words"; }},
        TextCase{"Colour", Plain, [](Text& t) { t.color = Color(1, 0.8f, 0.2f); }},
        TextCase{"GroupAlpha", Plain,
                 [](Text& t) { t.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f; }},
        TextCase{"FontSize", Plain, [](Text& t) { t.fontSize = 30; }},
        TextCase{"Place", Plain,
                 [](Text& t) {
                   Rect(t).anchoredPosition = {-100.5f, 0};
                 }},
        TextCase{"Scale", Plain,
                 [](Text& t) {
                   t.transform().SetLocalScale({1.5f, 1.5f, 1});
                 }},
        TextCase{"Alignment", Plain, [](Text& t) { t.alignment = TextAnchor::UpperLeft; }},
        TextCase{"FewerCharacters", Plain, [](Text& t) { t.maxVisibleCharacters = 3; }},
        TextCase{"MoreCharacters", [](Text& t) { t.maxVisibleCharacters = 3; },
                 [](Text& t) { t.maxVisibleCharacters = 8; }},
        TextCase{"GlowOn", Plain, Glowing},
        TextCase{"GlowColour", Glowing, [](Text& t) { t.glowColor = Color(0, 1, 0, 1); }},
        TextCase{"GlowSize", Glowing, [](Text& t) { t.glowSize = 9; }},
        TextCase{"TagColour", Plain,
                 [](Text& t) { t.text = "Kept <color=#40FF40>glyphs</color>"; }},
        TextCase{"Time", Hopping, [](Text&) {}}, TextCase{"Nothing", Plain, [](Text&) {}, false}),
    testsupport::CaseName{});

}  // namespace
}  // namespace platform

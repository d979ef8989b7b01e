#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

namespace platform {
namespace {

using testsupport::UiFixture;

struct ScaleCase {
  int width, height;
  ScreenMatchMode mode;
  float match;
  float scale;
};

const char* ModeName(ScreenMatchMode mode) {
  switch (mode) {
    case ScreenMatchMode::MatchWidthOrHeight:
      return "Match";
    case ScreenMatchMode::Expand:
      return "Expand";
    case ScreenMatchMode::Shrink:
      return "Shrink";
  }
  return "?";
}

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " " << ModeName(c.mode) << " " << c.match << ": scale "
      << c.scale;
}

// "3840x1080Match50": the screen, the mode and the match in hundredths.
std::string ScaleName(const ::testing::TestParamInfo<ScaleCase>& info) {
  const ScaleCase& c = info.param;
  return std::to_string(c.width) + "x" + std::to_string(c.height) + ModeName(c.mode) +
         std::to_string(static_cast<int>(c.match * 100));
}

class CanvasScale : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, ScalesTheReferenceToTheScreen) {
  const ScaleCase& c = GetParam();
  Canvas::SetScreenSize(c.width, c.height);
  canvas->screenMatchMode = c.mode;
  canvas->matchWidthOrHeight = c.match;
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
  EXPECT_NEAR(canvas->size().x * c.scale, c.width, 1e-3);
  EXPECT_NEAR(canvas->size().y * c.scale, c.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScale,
    ::testing::Values(ScaleCase{1920, 1080, ScreenMatchMode::Expand, 0, 1},
                      ScaleCase{1280, 720, ScreenMatchMode::Expand, 0, 2 / 3.0f},
                      // Wider than the reference: height decides; taller: width decides.
                      ScaleCase{2560, 1080, ScreenMatchMode::Expand, 0, 1},
                      ScaleCase{1080, 1920, ScreenMatchMode::Expand, 0, 0.5625f},
                      ScaleCase{1080, 1920, ScreenMatchMode::Shrink, 0, 1920 / 1080.0f},
                      ScaleCase{3840, 1080, ScreenMatchMode::MatchWidthOrHeight, 0, 2},
                      ScaleCase{3840, 1080, ScreenMatchMode::MatchWidthOrHeight, 1, 1},
                      ScaleCase{3840, 1080, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
                                1.41421356f}),
    ScaleName);

void ExpectRect(const RectF& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3);
  EXPECT_NEAR(r.y, y, 1e-3);
  EXPECT_NEAR(r.w, w, 1e-3);
  EXPECT_NEAR(r.h, h, 1e-3);
}

TEST_F(UiFixture, RectTransformsNestThroughAnchorsPivotScaleAndRotation) {
  Canvas::SetScreenSize(1280, 720);  // scale 2/3
  auto& corner = UiFactory::CreateElement(*scene, "Corner", root());
  corner.Place({1, 1}, {-10, -10}, {300, 150});
  // Top-right corner, 10 units in: canvas x 1610..1910, y 920..1070.
  ExpectRect(corner.screenRect(), 1610 * 2 / 3.0f, 720 - 1070 * 2 / 3.0f, 200, 100);

  auto& inner = UiFactory::CreateElement(*scene, "Inner", &corner.transform());
  inner.Stretch();
  inner.sizeDelta = {-20, -30};
  inner.anchoredPosition = {5, 0};
  EXPECT_NEAR(inner.rect().w, 280, 1e-4);
  EXPECT_NEAR(inner.rect().h, 120, 1e-4);
  ExpectRect(inner.screenRect(), (1620 + 5) * 2 / 3.0f, 720 - 1055 * 2 / 3.0f, 280 * 2 / 3.0f, 80);

  // Rotation and scale act about the pivot.
  auto& turned = UiFactory::CreateElement(*scene, "Turned", &corner.transform(), {60, 30});
  turned.transform().SetLocalRotation(90);
  turned.transform().SetLocalScale({2, 2, 1});
  const RectF t = turned.screenRect();
  EXPECT_NEAR(t.w, 60 * 2 / 3.0f, 1e-3);  // was 30 tall, now across, doubled
  EXPECT_NEAR(t.h, 120 * 2 / 3.0f, 1e-3);
  const auto corners = turned.GetWorldCorners();
  EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 1760, 1e-3);  // centre stays on the pivot
  EXPECT_TRUE(turned.ContainsScreenPoint({t.x + t.w / 2, t.y + 5}));
  EXPECT_FALSE(turned.ContainsScreenPoint({t.x - 2, t.y + t.h / 2}));

  // SetSize keeps the anchors and gives the asked size.
  inner.SetSize({100, 50});
  EXPECT_NEAR(inner.rect().w, 100, 1e-4);
  EXPECT_NEAR(inner.rect().h, 50, 1e-4);
}

TEST_F(UiFixture, CanvasGroupAlphaMultipliesDownAndZeroDrawsNothing) {
  auto& outer = UiFactory::CreateElement(*scene, "Outer", root(), {400, 400});
  auto& g1 = outer.gameObject().AddComponent<CanvasGroup>();
  Image& img =
      UiFactory::CreateImage(*scene, "Img", &outer.transform(), {100, 100}, Color(1, 1, 1, 0.8f));
  auto& g2 = img.gameObject().AddComponent<CanvasGroup>();
  g1.alpha = 0.5f;
  g2.alpha = 0.5f;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(img.gameObject()), 0.25f);
  const auto& layer = Draw();
  ASSERT_FALSE(layer.vertices.empty());
  EXPECT_EQ(layer.vertices[0].a, ToRgba8(Color(1, 1, 1, 0.8f * 0.25f)).a);

  g2.ignoreParentGroups = true;
  EXPECT_EQ(Draw().vertices[0].a, ToRgba8(Color(1, 1, 1, 0.8f * 0.5f)).a);

  g2.ignoreParentGroups = false;
  g1.alpha = 0;
  EXPECT_TRUE(Draw().vertices.empty());
  // A switched-off group has no say.
  g1.SetEnabled(false);
  EXPECT_FALSE(Draw().vertices.empty());
}

TEST_F(UiFixture, InactiveElementsAndObjectsWithoutRectanglesAreNotDrawn) {
  Image& a = UiFactory::CreateImage(*scene, "A", root(), {10, 10});
  GameObject& plain = scene->CreateObject("Plain", root());  // no RectTransform
  UiFactory::CreateImage(*scene, "UnderPlain", &plain.transform(), {10, 10});
  EXPECT_EQ(Draw().triangleCount(), 2);
  a.gameObject().SetActive(false);
  EXPECT_EQ(Draw().triangleCount(), 0);
  a.gameObject().SetActive(true);
  a.SetEnabled(false);
  EXPECT_EQ(Draw().triangleCount(), 0);
}

TEST_F(UiFixture, CanvasesDrawInSortingOrderAfterTheWorld) {
  Canvas& front = UiFactory::CreateCanvas(*scene, "Front", 5);
  UiFactory::CreateImage(*scene, "F", &front.transform(), {10, 10}, Color(1, 0, 0));
  UiFactory::CreateImage(*scene, "B", root(), {10, 10}, Color(0, 0, 1));
  const auto& layer = Draw();
  ASSERT_EQ(layer.vertices.size(), 8u);
  EXPECT_EQ(layer.vertices[0].b, 255);  // sorting order 0 first
  EXPECT_EQ(layer.vertices[4].r, 255);
  EXPECT_TRUE(backend.queue().layer(RenderLayer::Main).vertices.empty());
}

// The layout's own min and max stand in for the library's: the same bits for every pair of
// special values (NaN payloads aside). Through volatiles, so the library answers, not the
// compiler folding constants (which treats signed zeros its own way).
TEST(Affine2, MinAndMaxAnswerAsTheLibraryDoes) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 2.5f, 1e-40f, inf, -inf, nan};
  auto bits = [](float f) { return f != f ? 0x7fc00000u : std::bit_cast<std::uint32_t>(f); };
  for (float x : values)
    for (float y : values) {
      volatile float va = x, vb = y;
      const float a = va, b = vb;
      EXPECT_EQ(bits(MaxOf(a, b)), bits(std::fmax(a, b))) << a << " " << b;
      EXPECT_EQ(bits(MinOf(a, b)), bits(std::fmin(a, b))) << a << " " << b;
    }
}

// The renderer and the event system keep the scene's canvases between frames; every change to
// which canvases draw, and in what order, must show in the next frame and the next hit.
TEST_F(UiFixture, KeptCanvasListsFollowEveryChangeOfTheCanvases) {
  // Each canvas draws one full-screen box whose red channel names it (the fixture's canvas: 0).
  auto mark = [&](Canvas& c, int id) {
    Image& img = UiFactory::CreateImage(*scene, "Mark", &c.transform(), {1920, 1080},
                                        Color(static_cast<float>(id) / 255, 0, 0));
    img.gameObject().GetComponent<RectTransform>()->Stretch();
    return &img.gameObject();
  };
  auto make = [&](int id, int order) {
    Canvas& c = UiFactory::CreateCanvas(*scene, "C" + std::to_string(id), order);
    return std::pair{&c, mark(c, id)};
  };
  // The canvases drawn, back to front, by their marks.
  auto drawn = [&] {
    std::vector<int> ids;
    const auto& layer = Draw();
    for (std::size_t v = 0; v < layer.vertices.size(); v += 4) ids.push_back(layer.vertices[v].r);
    return ids;
  };
  const Vector2 centre{960, 540};
  GameObject* zero = mark(*canvas, 0);
  EXPECT_EQ(drawn(), std::vector<int>({0}));

  auto [one, oneMark] = make(1, 5);
  EXPECT_EQ(drawn(), std::vector<int>({0, 1}));
  EXPECT_EQ(events->Raycast(centre), oneMark);

  one->sortingOrder = -1;
  EXPECT_EQ(drawn(), std::vector<int>({1, 0}));
  EXPECT_EQ(events->Raycast(centre), zero);

  // Ties go by scene order, also for a canvas added later to an object made earlier.
  GameObject& early = scene->CreateObject("Early");
  early.AddComponent<RectTransform>();
  auto [two, twoMark] = make(2, 0);
  EXPECT_EQ(drawn(), std::vector<int>({1, 0, 2}));
  Canvas& three = early.AddComponent<Canvas>();
  mark(three, 3);
  EXPECT_EQ(drawn(), std::vector<int>({1, 0, 3, 2}));
  EXPECT_EQ(events->Raycast(centre), twoMark);

  two->SetEnabled(false);
  EXPECT_EQ(drawn(), std::vector<int>({1, 0, 3}));
  two->SetEnabled(true);
  early.SetActive(false);
  EXPECT_EQ(drawn(), std::vector<int>({1, 0, 2}));
  early.SetActive(true);

  // Under another canvas it is only a container of that one: drawn with it, in its place.
  two->transform().SetParent(&one->transform());
  EXPECT_EQ(drawn(), std::vector<int>({1, 2, 0, 3}));
  two->transform().SetParent(nullptr);

  Destroy(one->gameObject());
  Destroy(three);
  Step();
  EXPECT_EQ(drawn(), std::vector<int>({0, 2}));  // 3 is under no canvas now
  EXPECT_EQ(events->Raycast(centre), twoMark);
}

// The renderer and the event system keep what each element of a canvas holds between layouts;
// after every change of the tree, they draw and hit what a renderer and an event system that
// never laid the canvas out draw and hit.
TEST_F(UiFixture, KeptLayoutsFollowEveryChangeOfTheTree) {
  auto& panel = UiFactory::CreateElement(*scene, "Panel", root(), {900, 700});
  auto& mask = panel.gameObject().AddComponent<RectMask>();
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  auto image = [&](const char* name, Transform* parent, Vector2 at, float red) -> Image& {
    Image& img = UiFactory::CreateImage(*scene, name, parent, {400, 300}, Color(red, 0.5f, 1));
    img.gameObject().GetComponent<RectTransform>()->anchoredPosition = at;
    return img;
  };
  Image& a = image("A", &panel.transform(), {-300, 200}, 0.1f);
  Image& b = image("B", &panel.transform(), {250, -150}, 0.3f);
  Image& c = image("C", &b.transform(), {200, 0}, 0.5f);
  auto& plain = UiFactory::CreateElement(*scene, "Plain", &panel.transform(), {300, 300});
  Canvas& other = UiFactory::CreateCanvas(*scene, "Other", 1);
  GameObject& bare = scene->CreateObject("Bare", &panel.transform());  // no rectangle

  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    const std::vector<RenderVertex> warm = Draw().vertices;
    NullRenderBackend freshBackend{1920, 1080};
    InterfaceRenderer freshRenderer{freshBackend};
    freshBackend.BeginFrame(Color::black());
    freshRenderer.Draw(*scene);
    const auto& fresh = freshBackend.queue().layer(RenderLayer::Overlay).vertices;
    ASSERT_EQ(warm.size(), fresh.size());
    for (std::size_t i = 0; i < warm.size(); ++i) {
      EXPECT_EQ(warm[i].x, fresh[i].x);
      EXPECT_EQ(warm[i].y, fresh[i].y);
      EXPECT_EQ(warm[i].r, fresh[i].r);
      EXPECT_EQ(warm[i].a, fresh[i].a);
    }
    EventSystem freshEvents(*scene);
    for (float x = 100; x < 1920; x += 150)
      for (float y = 60; y < 1080; y += 120)
        EXPECT_EQ(events->Raycast({x, y}), freshEvents.Raycast({x, y})) << x << "," << y;
  };
  check("first");
  check("again");
  b.gameObject().SetActive(false);
  check("hidden");
  b.gameObject().SetActive(true);
  check("shown");
  b.transform().SetSiblingIndex(0);
  check("reordered");
  a.transform().SetParent(&c.transform(), false);
  check("moved down");
  plain.gameObject().AddComponent<Image>().color = Color(0.7f, 0, 0);
  check("a new graphic");
  mask.SetEnabled(false);
  check("mask off");
  mask.SetEnabled(true);
  group.alpha = 0.5f;
  group.blocksRaycasts = false;
  check("group changed");
  group.SetEnabled(false);
  check("group off");
  c.transform().SetParent(&bare.transform(), false);
  check("under an object without a rectangle");
  b.transform().SetParent(&other.transform(), false);
  check("onto another canvas");
  Destroy(*plain.gameObject().GetComponent<Image>());
  Destroy(*a.gameObject().GetComponent<RectTransform>());
  Step();
  check("destroyed");
}

}  // namespace
}  // namespace platform

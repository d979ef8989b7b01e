#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Shape.h"
#include "platform/render/SoftwareWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InterfaceRenderer.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SwipePageMenu.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

constexpr int kWidth = 1280, kHeight = 720;  // canvas scale 2/3
constexpr Color kClear{0.02f, 0.02f, 0.06f};
constexpr float kS = 2 / 3.0f;

// Canvas units (x right, y up from the bottom-left) to window pixels.
Vector2 Px(float x, float y) {
  return {x * kS, kHeight - y * kS};
}

Vector2 Centre(Component& c) {
  const RectF r = c.gameObject().GetComponent<RectTransform>()->screenRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

int Diff(Rgba8 a, Rgba8 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// One frame of a canvas holding every widget, drawn by SDL's software renderer, written to
// ui_screenshot.png in the working folder (the build folder under ctest).
class InterfaceScreenshot : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    if (!window.ok()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    Canvas::SetScreenSize(kWidth, kHeight);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Canvas::SetScreenSize(1920, 1080);
  }
  RectTransform& Rect(Component& c) { return *c.gameObject().GetComponent<RectTransform>(); }
  // Places an element by its bottom-left corner in canvas units.
  void At(Component& c, float x, float y) {
    RectTransform& r = Rect(c);
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = {x, y};
  }
  FramePixels Render() {
    SdlRenderBackend& b = window.backend();
    b.BeginFrame(kClear);
    renderer.Draw(*scene);
    b.Composite();
    FramePixels px;
    EXPECT_TRUE(b.ReadPixels(px));
    b.Present();
    return px;
  }

  testing::SoftwareWindow window{kWidth, kHeight};
  InterfaceRenderer renderer{window.backend()};
};

TEST_F(InterfaceScreenshot, CanvasWithEveryWidget) {
  Scene& s = *scene;
  Canvas& canvas = UiFactory::CreateCanvas(s, "Canvas");
  Transform* root = &canvas.transform();

  Text& title = UiFactory::CreateText(s, "Banner", root, {1100, 130}, "<bounce>Wave 3</wave>", 96);
  At(title, 60, 900);
  title.alignment = TextAnchor::MiddleLeft;
  title.color = UiFactory::kAccent;
  Text& rich = UiFactory::CreateText(
      s, "Rich", root, {1100, 120},
      "<color=#FF5050>red</color> <size=60>big</size> <b>bold</b> <wiggle><incr>+250</incr>"
      "</wiggle> Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x9C\x93 \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",
      44);
  At(rich, 60, 780);
  rich.alignment = TextAnchor::MiddleLeft;
  Text& typed = UiFactory::CreateText(s, "Typed", root, {1100, 70}, "Half of this is typed", 40);
  At(typed, 60, 710);
  typed.alignment = TextAnchor::MiddleLeft;
  typed.maxVisibleCharacters = 10;

  Button& play = UiFactory::CreateButton(s, "Play", root, {320, 110}, "PLAY");
  At(play, 60, 560);
  Slider& volume = UiFactory::CreateSlider(s, "Volume", root, {600, 60});
  At(volume, 60, 460);
  Toggle& on = UiFactory::CreateToggle(s, "SwipeOn", root, {360, 60}, "Swipe on");
  At(on, 60, 370);
  Toggle& off = UiFactory::CreateToggle(s, "Off", root, {360, 60}, "Swipe off");
  At(off, 440, 370);
  off.SetIsOn(false);
  Dropdown& nebula =
      UiFactory::CreateDropdown(s, "Nebula", root, {360, 70}, {"Blue nebula", "Red", "None"});
  At(nebula, 60, 270);
  InputField& name = UiFactory::CreateInputField(s, "Name", root, {420, 70}, "Your name");
  At(name, 440, 270);
  name.SetText("Pilot \xC3\x86");
  InputField& password = UiFactory::CreateInputField(s, "Password", root, {420, 70}, "Password");
  At(password, 440, 170);
  password.contentType = InputField::ContentType::Password;
  password.SetText("hunter2");
  InputField& empty = UiFactory::CreateInputField(s, "Email", root, {420, 70}, "E-mail");
  At(empty, 880, 170);

  // Meters: a star with a radial fill and a bar with a horizontal one.
  Shape star("star");
  std::vector<Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = (90 + 36.0f * i) * kDeg2Rad, r = i % 2 ? 0.45f : 1.0f;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  star.AddPolygon(pts, Color(1, 0.8f, 0.1f, 0.8f), 0.08f, Color(1, 1, 0.6f));
  Image& meter = UiFactory::CreateImage(s, "StarMeter", root, {220, 220});
  At(meter, 1300, 820);
  meter.sprite = Sprite(&star);
  meter.preserveAspect = true;
  meter.fillMethod = FillMethod::Radial360;
  meter.fillAmount = 0.7f;
  Image& bar = UiFactory::CreateImage(s, "Bar", root, {400, 40}, Color(0.2f, 1, 0.4f));
  At(bar, 1300, 760);
  bar.fillAmount = 0.4f;

  // A swipe menu showing the first of two pages (the second waits, clipped, to its right).
  s.BeginBuild();
  auto& viewport = UiFactory::CreateElement(s, "Menu", root, {700, 300});
  At(viewport, 1160, 380);
  viewport.gameObject().AddComponent<RectMask>();
  auto& menu = viewport.gameObject().AddComponent<SwipePageMenu>();
  auto& content = UiFactory::CreateElement(s, "Content", &viewport.transform());
  content.Stretch();
  menu.content = &content;
  for (int i = 0; i < 2; ++i) {
    Image& page = UiFactory::CreateImage(s, "Page", &content.transform(), {},
                                         i == 0 ? Color(0.3f, 0.1f, 0.5f) : Color(1, 0.5f, 0));
    menu.pages.push_back(&Rect(page));
    UiFactory::CreateText(s, "Title", &page.transform(), {600, 100},
                          i == 0 ? "Page 1: shop" : "Page 2", 48);
  }
  s.EndBuild();

  // Canvas groups: one at alpha 0 hides a magenta block; one at half alpha dims a white one.
  auto& hidden = UiFactory::CreateElement(s, "Hidden", root, {300, 120});
  At(hidden, 1300, 160);
  hidden.gameObject().AddComponent<CanvasGroup>().alpha = 0;
  UiFactory::CreateImage(s, "Magenta", &hidden.transform(), {300, 120}, Color(1, 0, 1));
  auto& dim = UiFactory::CreateElement(s, "Dim", root, {300, 120});
  At(dim, 1300, 20);
  dim.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  UiFactory::CreateImage(s, "White", &dim.transform(), {300, 120}, Color::white());

  // An overlay canvas in front.
  Canvas& overlay = UiFactory::CreateCanvas(s, "Overlay", 10);
  Image& badge =
      UiFactory::CreateImage(s, "Badge", &overlay.transform(), {90, 90}, Color(0.1f, 1, 0.1f));
  At(badge, 1760, 960);
  Image& under = UiFactory::CreateImage(s, "Under", root, {150, 150}, Color(1, 0, 0));
  At(under, 1730, 930);

  // Drag the slider from the handle to 60% of the track: one event per change of value.
  volume.maxValue = 10;
  volume.wholeNumbers = true;
  std::vector<float> changes;
  volume.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  EventSystem& events = s.System<EventSystem>();
  Step();
  const RectF track = volume.handleRect->transform()
                          .parent()
                          ->gameObject()
                          .GetComponent<RectTransform>()
                          ->screenRect();
  const float ty = track.y + track.h / 2;
  events.DragPointer({track.x, ty}, {track.x + track.w * 0.6f, ty}, 30);
  EXPECT_EQ(changes, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  events.Tap(Centre(name));          // focused: shows the caret
  events.PointerMove(Centre(play));  // hover tint on the button
  nebula.Show();
  Step();

  FramePixels px = Render();
  ASSERT_TRUE(px.SavePng("ui_screenshot.png"));
  const Rgba8 clear = ToRgba8(kClear);

  // Alpha 0 draws nothing; half alpha blends halfway.
  const Vector2 h = Px(1450, 220), d = Px(1450, 80);
  EXPECT_LE(Diff(px.At(static_cast<int>(h.x), static_cast<int>(h.y)), clear), 3);
  const Rgba8 half = px.At(static_cast<int>(d.x), static_cast<int>(d.y));
  EXPECT_NEAR(half.r, (255 + clear.r) / 2, 4);
  EXPECT_NEAR(half.g, (255 + clear.g) / 2, 4);
  // The front canvas covers the one behind.
  const Vector2 b = Px(1805, 1005);
  EXPECT_EQ(px.At(static_cast<int>(b.x), static_cast<int>(b.y)).g, ToRgba8(Color(0.1f, 1, 0.1f)).g);
  EXPECT_LT(px.At(static_cast<int>(b.x), static_cast<int>(b.y)).r, 40);
  // The slider fill reaches 60% of the track and no further.
  auto trackPixel = [&](float f) {
    return px.At(static_cast<int>(track.x + track.w * f), static_cast<int>(ty));
  };
  const Rgba8 accent = ToRgba8(UiFactory::kAccent);
  EXPECT_LE(Diff(trackPixel(0.3f), accent), 6);
  EXPECT_GT(Diff(trackPixel(0.85f), accent), 60);
  // The bar's fill stops at 40%.
  const Vector2 bar30 = Px(1300 + 400 * 0.3f, 780), bar60 = Px(1300 + 400 * 0.6f, 780);
  EXPECT_GT(px.At(static_cast<int>(bar30.x), static_cast<int>(bar30.y)).g, 200);
  EXPECT_LE(Diff(px.At(static_cast<int>(bar60.x), static_cast<int>(bar60.y)), clear), 3);
  // The swipe menu's second page is clipped away right of the viewport.
  const Vector2 right = Px(1160 + 700 + 20, 530);
  EXPECT_LE(Diff(px.At(static_cast<int>(right.x), static_cast<int>(right.y)), clear), 3);
  // Text is drawn: the banner's rectangle holds bright accent pixels, the hidden part of the
  // typed line holds none.
  int bright = 0;
  for (int y = static_cast<int>(Px(0, 1030).y); y < static_cast<int>(Px(0, 900).y); ++y)
    for (int x = static_cast<int>(Px(60, 0).x); x < static_cast<int>(Px(700, 0).x); ++x)
      if (Diff(px.At(x, y), accent) < 40) ++bright;
  EXPECT_GT(bright, 500);
  int typedInk = 0;
  for (int y = static_cast<int>(Px(0, 780).y); y < static_cast<int>(Px(0, 710).y); ++y)
    for (int x = static_cast<int>(Px(400, 0).x); x < static_cast<int>(Px(1160, 0).x); ++x)
      if (Diff(px.At(x, y), clear) > 60) ++typedInk;
  EXPECT_EQ(typedInk, 0);
}

}  // namespace
// A frame one canvas unit wide is two thirds of a pixel here: wherever the box falls between
// pixels, each of its four sides still shows.
TEST_F(InterfaceScreenshot, FrameLinesThinnerThanAPixelShowOnEverySide) {
  Scene& s = *scene;
  Canvas& canvas = UiFactory::CreateCanvas(s, "Canvas");
  const Color red{1, 0, 0};
  const float offsets[] = {0, 0.4f, 0.75f, 1.1f};  // canvas units: fractions of a pixel
  std::vector<Image*> boxes;
  for (int i = 0; i < 4; ++i) {
    Image& box = UiFactory::CreateImage(s, "Box", &canvas.transform(), {300, 150}, kClear);
    UiFactory::Frame(box, red, 1, 0);
    At(box, 100 + 400 * i + offsets[i], 300 + offsets[i]);
    boxes.push_back(&box);
  }
  Step();
  FramePixels px = Render();
  auto redNear = [&](Vector2 p, bool alongX) {
    for (int k = -2; k <= 2; ++k) {
      const int x = static_cast<int>(p.x) + (alongX ? k : 0);
      const int y = static_cast<int>(p.y) + (alongX ? 0 : k);
      const Rgba8 c = px.At(x, y);
      if (c.r > 200 && c.g < 40) return true;
    }
    return false;
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const float x = 100 + 400 * i + offsets[i], y = 300 + offsets[i];
    EXPECT_TRUE(redNear(Px(x + 150, y + 150), false)) << "top";
    EXPECT_TRUE(redNear(Px(x + 150, y), false)) << "bottom";
    EXPECT_TRUE(redNear(Px(x, y + 75), true)) << "left";
    EXPECT_TRUE(redNear(Px(x + 300, y + 75), true)) << "right";
  }
}

}  // namespace platform

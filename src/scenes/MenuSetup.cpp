#include "scenes/MenuSetup.h"

#include <string>

#include "menus/SwipeMenuLocators.h"
#include "menus/SwipePageNavigator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SwipePageMenu.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/RunScreens.h"

namespace quorvel {

using namespace platform;

namespace {

// One page of the menu: its object's name, its header's label and, while nothing fills it yet,
// one line saying what it will hold.
struct PageSpec {
  const char* name;
  const char* header;
  const char* comingSoon;
};
constexpr std::array<PageSpec, MenuPages::kCount> kPages{{
    {.name = "Play Page", .header = "PLAY", .comingSoon = nullptr},
    {.name = "Ranks Page", .header = "RANKS", .comingSoon = nullptr},
    {.name = "Settings Page", .header = "SETTINGS", .comingSoon = nullptr},
    {.name = "Shop Page", .header = "SHOP", .comingSoon = nullptr},
    {.name = "Account Page", .header = "ACCOUNT", .comingSoon = nullptr},
}};

// The header row along the top and the page area below it.
struct MenuLayout {
  float headerHeight;
  Vector2 headerSize;
  float headerGap;
  Color selected;
  Color unselected;
  Color pageBackground;  // faint, but there: drags land on it
  float snapDuration;
};
constexpr MenuLayout kMenuLayout{
    .headerHeight = 150,
    .headerSize = {300, 90},
    .headerGap = 330,
    .selected = Color::Hex(0x3cf2ff),
    .unselected = Color(0.55f, 0.60f, 0.70f, 1),
    .pageBackground = Color(0.02f, 0.04f, 0.10f, 0.35f),
    .snapDuration = 0.3f,
};

// Where the play page's pieces go (page coordinates, from its centre).
struct PlayPageLayout {
  Vector2 title;
  Vector2 start;
  Vector2 starTotal;
  Vector2 starTotalSize;
  float starTotalFont;
  Vector2 starLabel;  // the word over the number, so the page says what it counts
  Vector2 starLabelSize;
  float starLabelFont;
};
constexpr PlayPageLayout kPlayLayout{.title = {0, 230},
                                     .start = {0, -40},
                                     .starTotal = {0, -220},
                                     .starTotalSize = {700, 80},
                                     .starTotalFont = 54,
                                     .starLabel = {0, -160},
                                     .starLabelSize = {700, 40},
                                     .starLabelFont = 28};
constexpr const char* kStarLabelText = "STARS";
constexpr Vector2 kSaveLoadAt{0, 40};
constexpr Vector2 kComingSoonAt{0, -200};
constexpr Color kStarColor = Color::Hex(0xffe45c);

// Moves a built element onto a page, keeping its size, at a new place from the page's centre.
void MoveOnto(GameObject& o, RectTransform& page, Vector2 at) {
  auto* rt = o.GetComponent<RectTransform>();
  const Vector2 size = rt->sizeDelta;
  o.transform().SetParent(&page.transform(), false);
  rt->Place({0.5f, 0.5f}, at, size);
}

Text& PageLine(Scene& s, RectTransform& page, const char* name, const char* text, Vector2 at,
               Vector2 size, float font, Color color) {
  Text& t = UiFactory::CreateText(s, name, &page.transform(), size, text, font);
  t.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
  t.color = color;
  return t;
}

}  // namespace

MenuPages BuildMenuPages(Scene& s, const RunScreens& screens) {
  MenuPages m;
  Transform& canvas = screens.menu->transform();
  const MenuLayout& L = kMenuLayout;

  // The viewport under the header row; its content slides.
  RectTransform& viewport = UiFactory::CreateElement(s, "Swipe Menu", &canvas);
  viewport.anchorMin = {0, 0};
  viewport.anchorMax = {1, 1};
  viewport.pivot = {0.5f, 0.5f};
  viewport.sizeDelta = {0, -L.headerHeight};
  viewport.anchoredPosition = {0, -L.headerHeight / 2};
  viewport.gameObject().AddComponent<RectMask>();
  RectTransform& content = UiFactory::CreateElement(s, "Pages", &viewport.transform());
  content.Stretch();
  m.swipe = &viewport.gameObject().AddComponent<SwipePageMenu>();
  m.swipe->content = &content;
  m.swipe->snapDuration = L.snapDuration;

  RectTransform& headerRow = UiFactory::CreateElement(s, "Page Headers", &canvas);
  headerRow.Place({0.5f, 1}, {0, 0}, {1920, L.headerHeight});  // pivot on its top edge
  for (int i = 0; i < MenuPages::kCount; ++i) {
    const PageSpec& spec = kPages[static_cast<std::size_t>(i)];
    Image& bg =
        UiFactory::CreateImage(s, spec.name, &content.transform(), {1920, 900}, L.pageBackground);
    auto* page = bg.gameObject().GetComponent<RectTransform>();
    m.pages[static_cast<std::size_t>(i)] = page;
    m.swipe->pages.push_back(page);
    m.backgrounds.push_back(&bg);
    if (spec.comingSoon)
      PageLine(s, *page, "Coming Soon", spec.comingSoon, kComingSoonAt, {1500, 70}, 40,
               UiFactory::kDim);

    Button& header = UiFactory::CreateButton(s, std::string("Header ") + spec.header,
                                             &headerRow.transform(), L.headerSize, spec.header);
    header.gameObject().GetComponent<RectTransform>()->Place(
        {0.5f, 0.5f}, {(static_cast<float>(i) - 2) * L.headerGap, 0}, L.headerSize);
    m.swipe->headers.push_back(&header);
    Text* label = header.transform().Find("Text")->gameObject().GetComponent<Text>();
    label->color = i == MenuPages::kPlay ? L.selected : L.unselected;
    m.headers.push_back(label);
  }
  viewport.gameObject().AddComponent<SwipePageNavigator>().swipe = m.swipe;

  // Page 1: the title, PLAY (RESUME while paused) and the star total.
  RectTransform& play = *m.pages[MenuPages::kPlay];
  if (Transform* title = canvas.Find("Title"))
    MoveOnto(title->gameObject(), play, kPlayLayout.title);
  MoveOnto(*screens.startButton, play, kPlayLayout.start);
  MoveOnto(*screens.resumeButton, play, kPlayLayout.start);
  m.starTotal = &PageLine(s, play, "Star Total", "", kPlayLayout.starTotal,
                          kPlayLayout.starTotalSize, kPlayLayout.starTotalFont, kStarColor);
  PageLine(s, play, "Star Total Label", kStarLabelText, kPlayLayout.starLabel,
           kPlayLayout.starLabelSize, kPlayLayout.starLabelFont, L.unselected);

  // Page 5: the save and load row (locked while paused).
  RectTransform& account = *m.pages[MenuPages::kAccount];
  GameObject& saveLoad = screens.saveLoadGroup->gameObject();
  MoveOnto(saveLoad, account, kSaveLoadAt);

  auto& locators = s.CreateObject("Swipe Menu Locators", &canvas).AddComponent<SwipeMenuLocators>();
  locators.swipe = m.swipe;
  locators.selectedColor = L.selected;
  locators.unselectedColor = L.unselected;
  locators.headersText = m.headers;
  m.locators = &locators;
  return m;
}

}  // namespace quorvel

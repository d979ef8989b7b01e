/*
 * Checks two parts of swipe navigation: the handler that reacts when a menu page is entered, and
 * the toggle that decides whether page backgrounds take the pointer. In the first, a page number
 * lights a header, plays a sound and, for the shop page, selects the Blue upgrade through its
 * button's trigger. In the second, a stored preference sets the toggle at start, and a change of
 * the toggle stores the setting and updates the backgrounds. Page numbers differ by layer: the
 * handler counts from 1, GoToPage and the header list from 0.
 */
#include <gtest/gtest.h>

#include "menus/SwipeDisabler.h"
#include "menus/SwipeMenuLocators.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SwipePageMenu.h"
#include "platform/ui/Toggle.h"
#include "progress/PreferenceKeys.h"
#include "shop/ShopFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

constexpr Color kLit = Color::Hex(0x3cf2ff);
constexpr Color kDim = Color::Hex(0x505050);

// The shop with the page handler over a swipe menu of five headers, and a Blue button whose
// trigger counts its pointer-enter entries (two) and its pointer-exit entry.
class SwipeMenuTest : public shoptest::ShopFixture {
 public:
  // Opens the shop and then adds the menu to its scene, handing the shop's selector to the
  // handler. The final step lets the new components start before a test uses them.
  void OpenMenu() {
    Open();
    scene->BeginBuild();
    GameObject& menu = scene->CreateObject("Menu");
    swipe = &menu.AddComponent<SwipePageMenu>();
    auto& blue = scene->CreateObject("Blue").AddComponent<Button>();
    auto& trigger = blue.gameObject().AddComponent<EventTrigger>();
    // The exit entry sits between two enter entries: stopping at the first match would count one
    // enter, and running the whole list would count an exit.
    trigger.AddEntry(EventTriggerType::PointerEnter, [this](PointerEventData&) { ++entered; });
    trigger.AddEntry(EventTriggerType::PointerExit, [this](PointerEventData&) { ++exited; });
    trigger.AddEntry(EventTriggerType::PointerEnter, [this](PointerEventData&) { ++entered; });
    locators = &menu.AddComponent<SwipeMenuLocators>();
    locators->swipe = swipe;
    locators->selectedColor = kLit;
    locators->unselectedColor = kDim;
    for (int i = 0; i < 5; ++i)
      locators->headersText.push_back(&scene->CreateObject("Header").AddComponent<Text>());
    locators->blueButton = &blue;
    locators->upgradeSelector = selector;
    scene->EndBuild();
    Step();
  }

  SwipePageMenu* swipe = nullptr;
  SwipeMenuLocators* locators = nullptr;
  int entered = 0, exited = 0;
};

TEST_F(SwipeMenuTest, EnteringAPageLightsItsHeaderAndTheShopOpensOnBlue) {
  // Page 4 lights header 3 and is the shop. Pages 0 and 6 lie outside the five pages, so no header
  // is lit, yet the header sound still plays.
  struct Case {
    int page;
    int lit;  // header index, or -1
    bool shop;
  };
  OpenMenu();
  for (const Case c :
       {Case{4, 3, true}, Case{0, -1, false}, Case{6, -1, false}, Case{1, 0, false}}) {
    SCOPED_TRACE(c.page);
    // Each case starts from the opposite of what it checks: Tie is picked so that Blue must come
    // from the handler, all headers are lit so that the others must be dimmed, and sounds are
    // silenced so that the one heard is new.
    selector->PickUpgrade(static_cast<int>(Upgrade::Tie));
    for (Text* t : locators->headersText) t->color = kLit;
    testsupport::HushSounds();
    entered = exited = 0;
    locators->SwipeOnOnMenuChanged(c.page);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(locators->headersText[i]->color, i == c.lit ? kLit : kDim);
    EXPECT_TRUE(Sounding(SoundNames::kHeader));
    EXPECT_EQ(selector->selectedUpgrade, c.shop ? Upgrade::Blue : Upgrade::Tie);
    EXPECT_EQ(entered, c.shop ? 2 : 0) << "each pointer-enter entry once";
    EXPECT_EQ(exited, 0);
  }
}

TEST_F(SwipeMenuTest, ThePageMenuReportsItsPagesToTheHandler) {
  OpenMenu();
  for (int i = 0; i < 5; ++i) {
    auto& page = scene->CreateObject("Page").AddComponent<RectTransform>();
    swipe->pages.push_back(&page);
  }
  // The handler was never connected by this test, so the result also shows that it subscribes to
  // the swipe menu by itself. Index 3 reaches it as page 4.
  swipe->GoToPage(3);  // the shop, counted from 0
  EXPECT_EQ(selector->selectedUpgrade, Upgrade::Blue);
  EXPECT_EQ(locators->headersText[3]->color, kLit);
}

// The "Swipe" setting over a toggle and two page backgrounds that start taking the pointer.
class SwipeToggleTest : public testsupport::EngineFixture {
 public:
  SwipeToggleTest() { Preferences::Open(dir.path()); }
  // The base teardown comes first, so the preferences are still open while the engine shuts down.
  void TearDown() override {
    EngineFixture::TearDown();
    Preferences::Close();
  }
  // Sets the toggle's state silently and adds the listener before EndBuild, so a change made at
  // start already reaches SwiperMenus, while the initial state triggers nothing.
  void Build(bool toggleOn) {
    scene->BeginBuild();
    GameObject& o = scene->CreateObject("Swipe Toggle");
    toggle = &o.AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(toggleOn);
    disabler = &o.AddComponent<SwipeDisabler>();
    disabler->swipeToogle = toggle;
    for (int i = 0; i < 2; ++i) {
      backgrounds.push_back(&scene->CreateObject("Page").AddComponent<Image>());
      disabler->backgrounds.push_back(backgrounds.back());
    }
    toggle->onValueChanged.AddListener([this](bool) { disabler->SwiperMenus(); });
    scene->EndBuild();
    Step();
  }
  // Counts the backgrounds that currently take the pointer, from 0 to 2.
  [[nodiscard]] int Taking() const {
    int n = 0;
    for (Image* b : backgrounds) n += b->raycastTarget ? 1 : 0;
    return n;
  }

  storage_test::TempDir dir;
  Toggle* toggle = nullptr;
  SwipeDisabler* disabler = nullptr;
  std::vector<Image*> backgrounds;
};

TEST_F(SwipeToggleTest, TheStoredSettingSetsTheToggleAtStart) {
  // Backgrounds change only through the toggle's change event. A stored 0 with the toggle on turns
  // it off and clears both; with the toggle already off no event fires, and both keep taking the
  // pointer.
  struct Case {
    int stored;
    bool toggleBefore;
    bool toggleAfter;
    int taking;  // backgrounds that take the pointer after start
  };
  const Case cases[] = {
      {.stored = 0, .toggleBefore = true, .toggleAfter = false, .taking = 0},
      {.stored = 0, .toggleBefore = false, .toggleAfter = false, .taking = 2},  // no change
      {.stored = 1, .toggleBefore = false, .toggleAfter = true, .taking = 2},
      {.stored = 2, .toggleBefore = false, .toggleAfter = false, .taking = 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    Preferences::SetInt(PreferenceKeys::kSwipe, k.stored);
    // The images of the previous case belonged to a scene that has been replaced, so their
    // pointers must go before Build adds new ones.
    backgrounds.clear();
    Build(k.toggleBefore);
    EXPECT_EQ(toggle->isOn(), k.toggleAfter);
    EXPECT_EQ(Taking(), k.taking);
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kSwipe), k.stored);
    scene = &engine.LoadEmptyScene("Again");
  }
}

TEST_F(SwipeToggleTest, TurningTheToggleStoresAndAppliesIt) {
  // Stored value and toggle agree here, so start changes nothing and the effects below come from
  // SetIsOn.
  Preferences::SetInt(PreferenceKeys::kSwipe, 1);
  Build(true);
  toggle->SetIsOn(false);
  EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kSwipe), 0);
  EXPECT_EQ(Taking(), 0);
  toggle->SetIsOn(true);
  EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kSwipe), 1);
  EXPECT_EQ(Taking(), 2);
}

}  // namespace

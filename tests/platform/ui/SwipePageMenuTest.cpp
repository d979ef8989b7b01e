#include "platform/ui/SwipePageMenu.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

namespace platform {
namespace {

// A 1200-wide viewport with three pages (background image and a button each) and three headers.
class SwipeTest : public testsupport::UiFixture {
 public:
  SwipeTest() {
    scene->BeginBuild();
    auto& viewport = UiFactory::CreateElement(*scene, "Menu", root(), {1200, 600});
    viewport.gameObject().AddComponent<RectMask>();
    menu = &viewport.gameObject().AddComponent<SwipePageMenu>();
    auto& content = UiFactory::CreateElement(*scene, "Content", &viewport.transform());
    content.Stretch();
    menu->content = &content;
    for (int i = 0; i < 3; ++i) {
      Image& page = UiFactory::CreateImage(*scene, "Page " + std::to_string(i + 1),
                                           &content.transform(), {}, Color(0.1f, 0.1f, 0.3f));
      menu->pages.push_back(&RectOf(page));
      backgrounds.push_back(&page);
      Button& b = UiFactory::CreateButton(*scene, "Buy", &page.transform(), {200, 80}, "Buy");
      b.onClick.AddListener([this] { ++buys; });
      pageButtons.push_back(&b);
      Button& h = UiFactory::CreateButton(*scene, "Header", root(), {150, 60}, "H");
      RectOf(h).anchoredPosition = {-200.0f + 200.0f * i, 400};
      menu->headers.push_back(&h);
    }
    scene->EndBuild();
    menu->onPageChangeStarted.AddListener([this](int p) { started.push_back(p); });
    menu->onPageChangeEnded.AddListener([this](int p) { ended.push_back(p); });
    Step();
  }
  void Settle() { StepSeconds(0.5); }
  // A drag across the middle of the viewport, away from the page buttons.
  void Swipe(float dx) { events->DragPointer({960, 700}, {960 + dx, 700}, 12); }

  SwipePageMenu* menu;
  std::vector<Image*> backgrounds;
  std::vector<Button*> pageButtons;
  std::vector<int> started, ended;
  int buys = 0;
};

TEST_F(SwipeTest, DragsFollowThePointerAndSnapToANeighbour) {
  events->PointerDown({960, 700});
  events->PointerMove({760, 700});
  EXPECT_NEAR(menu->offset(), -200, 0.01f);  // follows the pointer
  events->PointerUp({760, 700});
  EXPECT_EQ(started, (std::vector<int>{2}));  // counted from 1
  EXPECT_EQ(menu->currentPage(), 1);
  EXPECT_TRUE(ended.empty());
  Settle();
  EXPECT_EQ(ended, (std::vector<int>{2}));
  EXPECT_NEAR(menu->offset(), -1200, 0.01f);
  // The second page's button is where the first one was.
  events->Tap(Centre(*pageButtons[1]));
  EXPECT_EQ(buys, 1);
  EXPECT_NEAR(Centre(*pageButtons[1]).x, 960, 0.01f);
}

TEST_F(SwipeTest, ShortDragsSnapBackAndTheEdgesHold) {
  Swipe(-100);  // under the threshold
  Settle();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(menu->currentPage(), 0);
  Swipe(400);  // past the first page: stays
  Settle();
  EXPECT_TRUE(started.empty());
  EXPECT_NEAR(menu->offset(), 0, 0.01f);
  Swipe(-900);
  Swipe(-900);
  Swipe(-900);
  Settle();
  EXPECT_EQ(started, (std::vector<int>{2, 3}));
  EXPECT_EQ(menu->currentPage(), 2);
}

TEST_F(SwipeTest, HeadersJumpAndDragsOnButtonsDoNotClick) {
  events->Tap(Centre(*menu->headers[2]));
  EXPECT_EQ(started, (std::vector<int>{3}));
  events->Tap(Centre(*menu->headers[2]));  // already there
  Settle();
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(ended, (std::vector<int>{3}));
  // A drag that starts on a page button moves the pages and cancels the press.
  events->DragPointer(Centre(*pageButtons[2]), Centre(*pageButtons[2]) + Vector2{500, 0});
  EXPECT_EQ(buys, 0);
  EXPECT_EQ(started, (std::vector<int>{3, 2}));
}

TEST_F(SwipeTest, SwipeCanBeSwitchedOffTwoWays) {
  menu->swipeEnabled = false;
  Swipe(-600);
  Settle();
  EXPECT_EQ(menu->currentPage(), 0);
  menu->swipeEnabled = true;
  // The swipe setting turns the backgrounds' raycast targets off: drags on them do nothing,
  // the headers still work.
  for (Image* bg : backgrounds) bg->raycastTarget = false;
  Swipe(-600);
  Settle();
  EXPECT_EQ(menu->currentPage(), 0);
  EXPECT_TRUE(started.empty());
  events->Tap(Centre(*menu->headers[1]));
  EXPECT_EQ(started, (std::vector<int>{2}));
}

TEST_F(SwipeTest, SnapsRunOnRealTime) {
  Time::SetTimeScale(0);  // the menu is also the pause screen
  events->Tap(Centre(*menu->headers[1]));
  Settle();
  EXPECT_EQ(ended, (std::vector<int>{2}));
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace platform

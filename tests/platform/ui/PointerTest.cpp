/*
 * Builds small scenes of images and controls, sends pointer, touch and SDL events at them and
 * checks what is hit, which listeners run and what state is left. Most tests go through the
 * fixture's event system: a raycast finds the object under a screen point, presses and releases
 * there become clicks or drags, and listeners add to counters or lists that the test then reads.
 * Positions are screen pixels with y growing downwards. Step() advances the frame where a result
 * is expected after one, such as a disabled tint or a destroyed object.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/app/EventPump.h"
#include "platform/input/GenericGamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using testsupport::UiFixture;

// Elements created without a position are centred here, so stacked ones overlap at this point and
// offsets from it are distances from their centres.
constexpr Vector2 kMiddle{960, 540};

TEST_F(UiFixture, HitsFrontToBackThroughCanvasesAndHierarchy) {
  Image& back = UiFactory::CreateImage(*scene, "Back", root(), {400, 400});
  Image& child = UiFactory::CreateImage(*scene, "Child", &back.transform(), {100, 100});
  Image& later = UiFactory::CreateImage(*scene, "Later", root(), {200, 200});
  EXPECT_EQ(events->Raycast(kMiddle), &later.gameObject());  // later sibling is in front

  // This canvas gets an explicit sorting order of 3, and the list below expects its image ahead of
  // everything under root().
  Canvas& over = UiFactory::CreateCanvas(*scene, "Over", 3);
  Image& top = UiFactory::CreateImage(*scene, "Top", &over.transform(), {50, 50});
  Canvas& equal = UiFactory::CreateCanvas(*scene, "Equal", 3);  // same order, made later
  Image& newest = UiFactory::CreateImage(*scene, "Newest", &equal.transform(), {20, 20});
  std::vector<EventSystem::RaycastResult> hits;
  events->RaycastAll(kMiddle, hits);
  // The whole list is compared, not just the first hit: canvases come first by order, with the
  // later one winning the tie, then later siblings, then a child ahead of its parent.
  std::vector<GameObject*> order;
  for (const auto& h : hits) order.push_back(h.gameObject);
  EXPECT_EQ(order,
            (std::vector<GameObject*>{&newest.gameObject(), &top.gameObject(), &later.gameObject(),
                                      &child.gameObject(), &back.gameObject()}));

  // Two changes are needed to bring Later to the front again. Top drops behind because its canvas
  // order falls below the first canvas, while Equal keeps order 3 and its image has to stop being
  // a raycast target.
  over.sortingOrder = -1;  // now behind the first canvas
  newest.raycastTarget = false;
  EXPECT_EQ(events->Raycast(kMiddle), &later.gameObject());
  // A group that does not block raycasts lets the pointer through its whole branch.
  later.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(events->Raycast(kMiddle), &child.gameObject());
  // Half widths decide these two points: 150 to the right is past Child (50) and Later (100) but
  // inside Back (200), and 300 is past all three.
  EXPECT_EQ(events->Raycast({960 + 150, 540}), &back.gameObject());
  EXPECT_EQ(events->Raycast({960 + 300, 540}), nullptr);
  EXPECT_FALSE(events->IsOverInterface({960 + 300, 540}));
}

// Wide reaches 500 to each side of the centre and its parent viewport 100. The point 300 to the
// right lies on Wide itself, so the null result there can come from the mask alone.
TEST_F(UiFixture, MasksClipHits) {
  Image& viewport = UiFactory::CreateImage(*scene, "Viewport", root(), {200, 200});
  viewport.gameObject().AddComponent<RectMask>();
  Image& wide = UiFactory::CreateImage(*scene, "Wide", &viewport.transform(), {1000, 100});
  EXPECT_EQ(events->Raycast(kMiddle), &wide.gameObject());
  EXPECT_EQ(events->Raycast({960 + 300, 540}), nullptr);  // outside the viewport
}

// Adds one centred 300 by 100 button and a click counter to the UI fixture. The listener captures
// this, so the counter belongs to the fixture object of the running test.
class ButtonTest : public UiFixture {
 public:
  ButtonTest() {
    button = &UiFactory::CreateButton(*scene, "Play", root(), {300, 100}, "Play");
    button->onClick.AddListener([this] { ++clicks; });
  }
  // Reads the colour from the graphic the button tints, so tests see the applied result and not
  // the button's internal state.
  Color Tint() const { return button->targetGraphic->tint(); }
  // Points at the button made through the scene in the constructor; the fixture does not delete
  // it.
  Button* button;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverIt) {
  events->Tap(Centre(*button));
  EXPECT_EQ(clicks, 1);
  // Press on the button but release at a far corner: the count has to stay at 1.
  events->PointerDown(Centre(*button));
  events->PointerUp({10, 10});
  EXPECT_EQ(clicks, 1);
  // Press outside, release over it: not a click either.
  events->PointerDown({10, 10});
  events->PointerUp(Centre(*button));
  EXPECT_EQ(clicks, 1);
  // The label with raycastTarget on passes the click up to its button.
  button->transform().GetChild(0)->gameObject().GetComponent<Text>()->raycastTarget = true;
  events->Tap(Centre(*button));
  EXPECT_EQ(clicks, 2);
}

// A press on a control leaves a driving keyboard in charge; a press on the field (nothing, or
// only a picture, under it) takes the keyboard off.
TEST_F(ButtonTest, OnlyAPressOffEveryControlTakesTheKeyboardOff) {
  Image& picture = UiFactory::CreateImage(*scene, "Picture", root(), {100, 100});
  // The picture goes into a corner, clear of the centred button, so the three cases below hit a
  // control, a picture and nothing.
  picture.gameObject().GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {100, 100});
  const Vector2 onPicture{50, 1030};
  // Without this guard a misplaced picture would turn the second case into a repeat of the empty
  // one.
  ASSERT_EQ(events->Raycast(onPicture), &picture.gameObject());
  struct Case {
    Vector2 at;
    bool keyboardStays;
  };
  for (const Case& c :
       {Case{Centre(*button), true}, Case{onPicture, false}, Case{{1900, 20}, false}}) {
    // A key press and release puts the keyboard in charge again for each case, since the case
    // before may have taken it off.
    Keyboard::SetKey(Key::Space, true);
    Keyboard::SetKey(Key::Space, false);
    ASSERT_TRUE(GenericGamepad::keyboardDriving());
    events->Tap(c.at);
    EXPECT_EQ(GenericGamepad::keyboardDriving(), c.keyboardStays) << c.at.x << "," << c.at.y;
  }
  // The driving state is reached through static calls, so it is reset here to keep it from
  // carrying over into other tests.
  GenericGamepad::Reset();
}

// Walks one pointer through enter, press, release and leave, checking the tint after each step.
// The colours are read from the button's own block, so the test does not depend on their actual
// values.
TEST_F(ButtonTest, TintFollowsHoverPressAndInteractability) {
  const ColorBlock& c = button->colors;
  EXPECT_EQ(Tint(), c.normalColor);
  events->PointerMove(Centre(*button));
  EXPECT_EQ(Tint(), c.highlightedColor);
  events->PointerDown(Centre(*button));
  EXPECT_EQ(Tint(), c.pressedColor);
  // The pointer is still over the button after the release, so the tint returns to highlighted and
  // not to normal.
  events->PointerUp(Centre(*button));
  EXPECT_EQ(Tint(), c.highlightedColor);
  events->PointerMove({5, 5});
  EXPECT_EQ(Tint(), c.normalColor);
  // The flag changes without any pointer event, so the disabled tint is checked after a frame.
  button->interactable = false;
  Step();
  EXPECT_EQ(Tint(), c.disabledColor);
}

TEST_F(ButtonTest, NonInteractableGroupsGateButStillBlock) {
  Button& behind = UiFactory::CreateButton(*scene, "Behind", root(), {600, 300}, "");
  // Behind was created later and would be in front. Moving the button to the end of the sibling
  // list puts it on top of the larger one, which covers the same spot.
  button->transform().SetAsLastSibling();
  int behindClicks = 0;
  behind.onClick.AddListener([&] { ++behindClicks; });
  auto& group = button->gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  events->Tap(Centre(*button));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(behindClicks, 0);  // still blocks the pointer
  Step();
  EXPECT_EQ(Tint(), button->colors.disabledColor);
  // With blocking off, the same tap falls through to the button behind, which counts its first
  // click.
  group.blocksRaycasts = false;
  events->Tap(Centre(*button));
  EXPECT_EQ(behindClicks, 1);
  // Both flags are restored, so the front button takes the tap again and reaches its own first
  // click.
  group.interactable = group.blocksRaycasts = true;
  events->Tap(Centre(*button));
  EXPECT_EQ(clicks, 1);
}

// A control keeps the groups above it between frames: every way the groups above it change
// shows in the next answer.
TEST_F(ButtonTest, KeptGroupsFollowEveryChangeAbove) {
  // The button sits under Inner, which sits under Panel, so a group can be added, switched off,
  // bypassed or destroyed at either level. IsInteractable() is asked after every change to catch a
  // stale answer.
  auto& panel = UiFactory::CreateElement(*scene, "Panel", root(), {800, 800});
  auto& inner = UiFactory::CreateElement(*scene, "Inner", &panel.transform(), {800, 800});
  button->transform().SetParent(&inner.transform());
  EXPECT_TRUE(button->IsInteractable());
  auto& locked = panel.gameObject().AddComponent<CanvasGroup>();
  locked.interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  locked.SetEnabled(false);
  EXPECT_TRUE(button->IsInteractable());
  locked.SetEnabled(true);
  auto& own = inner.gameObject().AddComponent<CanvasGroup>();
  // Ignoring parent groups cuts off the locked Panel group, and this group is itself interactable,
  // so the button works again.
  own.ignoreParentGroups = true;
  EXPECT_TRUE(button->IsInteractable());
  own.ignoreParentGroups = false;
  EXPECT_FALSE(button->IsInteractable());
  button->transform().SetParent(root());
  EXPECT_TRUE(button->IsInteractable());
  button->transform().SetParent(&inner.transform());
  EXPECT_FALSE(button->IsInteractable());
  // The component is checked after a frame has passed, once its destruction has taken effect.
  // Inner's own group then remains and can still lock the button.
  Destroy(locked);
  Step();
  EXPECT_TRUE(button->IsInteractable());
  own.interactable = false;
  EXPECT_FALSE(button->IsInteractable());
}

TEST_F(UiFixture, SliderDragRaisesOncePerChange) {
  Slider& s = UiFactory::CreateSlider(*scene, "Volume", root(), {420, 40});
  s.maxValue = 10;
  s.wholeNumbers = true;
  std::vector<float> values;
  s.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // The parent of the handle is the area the handle travels in, so its screen rectangle gives the
  // pixel positions for the values from 0 to 10.
  const RectF track =
      s.handleRect->transform().parent()->gameObject().GetComponent<RectTransform>()->screenRect();
  const float y = track.y + track.h / 2;
  // Grab the handle (at 0) and pull it past the right end.
  events->DragPointer({track.x, y}, {track.x + track.w + 50, y}, 64);
  // Guards the call to back(), which is undefined on an empty vector.
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back(), 10);
  EXPECT_FLOAT_EQ(s.value(), 10);
  for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
  // Sixty-four drag steps cross ten whole numbers. Each of 1 to 10 is reported once, steps that
  // round to the same number add nothing, and the starting 0 is no change.
  EXPECT_EQ(values.size(), 10u);

  // Pressing the track jumps there.
  values.clear();
  // Whole numbers are off so that a press a quarter of the way along gives 0.25 * 10 = 2.5 instead
  // of a rounded value.
  s.wholeNumbers = false;
  events->Tap({track.x + track.w * 0.25f, y});
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 2.5f, 0.01f);
  // Pressing the handle does not move it.
  events->Tap(Centre(*s.handleRect) + Vector2{3, 0});
  // The tap was 3 pixels off the handle's centre, so a jump to the pointer would have added
  // another value.
  EXPECT_EQ(values.size(), 1u);
}

TEST_F(UiFixture, EventTriggerEntriesRunForThePointerAndFromCode) {
  Image& icon = UiFactory::CreateImage(*scene, "Blue", root(), {100, 100});
  auto& trigger = icon.gameObject().AddComponent<EventTrigger>();
  std::vector<std::string> log;
  EventSystem* seen = nullptr;
  trigger.AddEntry(EventTriggerType::PointerEnter, [&](PointerEventData& d) {
    log.push_back("enter");
    seen = d.eventSystem;
  });
  trigger.AddEntry(EventTriggerType::PointerExit,
                   [&](PointerEventData&) { log.push_back("exit"); });
  trigger.AddEntry(EventTriggerType::PointerDown,
                   [&](PointerEventData&) { log.push_back("down"); });
  trigger.AddEntry(EventTriggerType::PointerUp, [&](PointerEventData&) { log.push_back("up"); });
  // A second entry for the same event type: both run, in the order they were added.
  trigger.AddEntry(EventTriggerType::PointerEnter,
                   [&](PointerEventData&) { log.push_back("enter2"); });

  events->PointerMove(Centre(icon));
  events->PointerMove(Centre(icon) + Vector2{1, 1});  // still inside: no new enter
  events->Tap(Centre(icon));
  events->PointerMove({5, 5});
  // The tap happens with the pointer already inside, so it adds down and up but no further enter.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "enter2", "down", "up", "exit"}));
  EXPECT_EQ(seen, events);

  // Code replays the enter entries with a fresh event, as the shop page does.
  log.clear();
  seen = nullptr;
  for (auto& entry : trigger.triggers) {
    if (entry.eventID != EventTriggerType::PointerEnter) continue;
    // The event is built on the current event system, and the last check shows that this is the
    // same one the fixture drives.
    PointerEventData fresh(EventSystem::current());
    entry.callback.Invoke(fresh);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "enter2"}));
  EXPECT_EQ(seen, events);
}

TEST_F(UiFixture, TouchesAreSeparatePointersAndReportBeingOverTheInterface) {
  Button& left = UiFactory::CreateButton(*scene, "Left", root(), {200, 200}, "L");
  // The buttons are 200 wide and moved 400 to each side, which leaves the centre of the screen
  // free for the third touch.
  RectOf(left).anchoredPosition = {-400, 0};
  Button& right = UiFactory::CreateButton(*scene, "Right", root(), {200, 200}, "R");
  RectOf(right).anchoredPosition = {400, 0};
  int l = 0, r = 0;
  left.onClick.AddListener([&] { ++l; });
  right.onClick.AddListener([&] { ++r; });
  events->PointerDown(Centre(left), 1);
  events->PointerDown(Centre(right), 2);
  events->PointerDown(kMiddle, 3);  // on the play field
  EXPECT_TRUE(events->IsPointerOverInterface(1));
  EXPECT_TRUE(events->IsPointerOverInterface(2));
  EXPECT_FALSE(events->IsPointerOverInterface(3));
  // The fingers lift in the opposite order to their presses, so each click depends on the press
  // remembered for that pointer id.
  events->PointerUp(Centre(right), 2);
  events->PointerUp(Centre(left), 1);
  EXPECT_EQ(l, 1);
  EXPECT_EQ(r, 1);
  EXPECT_FALSE(events->IsPointerOverInterface(1));  // lifted fingers are gone
  // Pointer 3 is still down here, but it is over nothing and so does not count.
  EXPECT_FALSE(events->IsAnyPointerOverInterface());
  events->PointerUp(kMiddle, 3);
}

TEST_F(UiFixture, SdlMouseAndFingerEventsDriveThePointer) {
  Button& b = UiFactory::CreateButton(*scene, "B", root(), {200, 200}, "B");
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  // Sends a left button event through the same dispatch the program uses. The event starts zeroed,
  // and the device id defaults to 0 so that the touch-made id can be passed where it matters.
  auto mouse = [](Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    EventPump::Dispatch(e);
  };
  mouse(SDL_MOUSEBUTTONDOWN, 960, 540);
  mouse(SDL_MOUSEBUTTONUP, 960, 540);
  EXPECT_EQ(clicks, 1);
  // Mouse events SDL makes up from touches are not counted twice.
  mouse(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_TOUCH_MOUSEID);
  mouse(SDL_MOUSEBUTTONUP, 960, 540, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(clicks, 1);
  // SDL gives finger positions as fractions of the window, so 0.5, 0.5 lands on the centred
  // button. The finger id 7 is also the pointer id asked for below.
  auto finger = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    EventPump::Dispatch(e);
  };
  finger(SDL_FINGERDOWN, 0.5f, 0.5f);
  EXPECT_TRUE(events->IsPointerOverInterface(7));
  finger(SDL_FINGERUP, 0.5f, 0.5f);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, DropdownListPicksAnOptionOrClosesOnTheBlocker) {
  Dropdown& d =
      UiFactory::CreateDropdown(*scene, "Nebula", root(), {300, 60}, {"Blue", "Red", "None"});
  std::vector<int> values;
  d.onValueChanged.AddListener([&](int v) { values.push_back(v); });
  events->Tap(Centre(d));
  ASSERT_TRUE(d.isExpanded());
  GameObject* list = d.listObject();
  ASSERT_EQ(list->transform().childCount(), 3);
  // The list has one child per option, so index 2 is "None". The position is taken while the list
  // is still open.
  const Vector2 third =
      Centre(*list->transform().GetChild(2)->gameObject().GetComponent<RectTransform>());
  EXPECT_GT(third.y, Centre(d).y);  // the list opens below
  events->Tap(third);
  EXPECT_FALSE(d.isExpanded());
  EXPECT_EQ(values, (std::vector<int>{2}));
  EXPECT_EQ(d.captionText->text, "None");
  Step();  // the closed list is destroyed at the end of the frame

  events->Tap(Centre(d));
  ASSERT_TRUE(d.isExpanded());
  events->Tap({20, 20});  // the blocker
  EXPECT_FALSE(d.isExpanded());
  // Closing on the blocker picks nothing, so the earlier choice stays the one reported value.
  EXPECT_EQ(values.size(), 1u);
  Step();
  EXPECT_EQ(scene->Find("Dropdown List"), nullptr);
}

}  // namespace
}  // namespace platform

/*
 * Drives focus around a small screen of buttons and a slider, and checks where it lands and what
 * gets pressed. The fixture lays out the controls and records button clicks by index, while a
 * helper turns the selected control into a number that the tests compare. Moves go straight to the
 * event system or arrive as SDL events, and both act on the same selection. Steps within a test
 * build on each other, since each move starts where the last one ended.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

// A 3 × 2 grid of buttons around the middle of the screen (row 0 on top), a slider under it.
class NavigationTest : public testsupport::UiFixture {
 public:
  NavigationTest() {
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        // Buttons are numbered in reading order: 0 to 2 in the top row at y 100, 3 to 5 below at y
        // -100, with columns at x -300, 0 and 300.
        Button& b = UiFactory::CreateButton(*scene, "B" + std::to_string(row * 3 + col), root(),
                                            {200, 80}, "");
        b.gameObject().GetComponent<RectTransform>()->Place(
            {0.5f, 0.5f}, {-300.0f + 300.0f * static_cast<float>(col), 100.0f - 200.0f * row},
            {200, 80});
        const int index = row * 3 + col;
        // Captures a copy of the index, since the loop variables are gone by the time a click
        // arrives.
        b.onClick.AddListener([this, index] { pressed.push_back(index); });
        grid.push_back(&b);
      }
    slider = &UiFactory::CreateSlider(*scene, "Slider", root(), {600, 60});
    slider->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -300}, {600, 60});
  }
  // Gives the button's index, 99 for the slider, and -1 for no selection or any other control.
  [[nodiscard]] int Focused() const {
    for (std::size_t i = 0; i < grid.size(); ++i)
      if (events->selected() == grid[i]) return static_cast<int>(i);
    return events->selected() == slider ? 99 : -1;
  }
  std::vector<Button*> grid;
  Slider* slider = nullptr;
  std::vector<int> pressed;
};

TEST_F(NavigationTest, MovesToTheNearestControlOnThatSideAndWrapsInReadingOrder) {
  using D = NavDirection;
  // The expected focus after the move, given that the rows before it have run. From button 0, Up
  // stays, Previous wraps to the slider at the end, and Next wraps back to 0.
  struct Case {
    D direction;
    int expected;
  } path[] = {
      {D::Down, 0},                                 // no focus yet: the first in reading order
      {D::Right, 1}, {D::Right, 2}, {D::Right, 2},  // nothing further right: stays
      {D::Down, 5},  {D::Left, 4},  {D::Down, 99},     {D::Up, 4},   {D::Up, 1},
      {D::Left, 0},  {D::Up, 0},    {D::Previous, 99}, {D::Next, 0}, {D::Next, 1},
  };
  for (const Case& c : path) {
    events->Navigate(c.direction);
    EXPECT_EQ(Focused(), c.expected) << "after a move " << static_cast<int>(c.direction);
  }
}

TEST_F(NavigationTest, SkipsWhatCannotTakeFocus) {
  grid[1]->interactable = false;
  grid[3]->navigable = false;
  grid[4]->gameObject().SetActive(false);
  // A panel over the right column: its buttons cannot be reached.
  Image& cover = UiFactory::CreateImage(*scene, "Cover", root(), {260, 500});
  // Covers x 170 to 430 and y -250 to 250 about the centre. That hides buttons 2 and 5, at x 200
  // to 400, and clears the slider, whose top is at y -270.
  cover.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {300, 0}, {260, 500});
  std::vector<Selectable*> reachable = events->NavigableControls();
  EXPECT_EQ(reachable, (std::vector<Selectable*>{grid[0], slider}));
}

TEST_F(NavigationTest, SubmitPressesTheFocusedControlAndSlidersTakeSideMoves) {
  events->Submit();
  EXPECT_TRUE(pressed.empty()) << "nothing focused";
  events->SetSelected(grid[4]);
  events->Submit();
  EXPECT_EQ(pressed, std::vector<int>{4});
  // Focus stays on button 4 here, so the next Submit tests the flag and not a missing selection.
  grid[4]->navigable = false;  // a control out of focus moves is not pressed by Enter either
  events->Submit();
  EXPECT_EQ(pressed, std::vector<int>{4});

  events->SetSelected(slider);
  slider->SetValue(0.5f);
  events->Navigate(NavDirection::Right);
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  // One step is 0.1: right takes 0.5 to 0.6, then two moves left give 0.4.
  events->Navigate(NavDirection::Left);
  events->Navigate(NavDirection::Left);
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  EXPECT_EQ(Focused(), 99) << "side moves stay on the slider";
  events->Navigate(NavDirection::Up);
  EXPECT_EQ(Focused(), 1) << "straight up, over the button left out of focus moves";

  Toggle& toggle = UiFactory::CreateToggle(*scene, "Toggle", root(), {300, 60}, "On");
  events->SetSelected(&toggle);
  // Compared with its earlier state, so the test does not depend on how a toggle starts.
  const bool was = toggle.isOn();
  events->Submit();
  EXPECT_NE(toggle.isOn(), was);
}

TEST_F(NavigationTest, KeysAndGamepadButtonsFromSdlMoveAndPress) {
  auto key = [&](SDL_Keycode k) {
    // Zeroed first, so no modifier key counts as held.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    events->HandleEvent(e);
  };
  auto pad = [&](Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    events->HandleEvent(e);
  };
  // Down focuses button 0, Right moves to 1 and Return presses it. The gamepad then carries on
  // from 1 down to 4, and Tab goes on to 5.
  key(SDLK_DOWN);
  key(SDLK_RIGHT);
  key(SDLK_RETURN);
  EXPECT_EQ(pressed, std::vector<int>{1});
  pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(pressed, (std::vector<int>{1, 4}));
  key(SDLK_TAB);
  EXPECT_EQ(Focused(), 5);
}

TEST_F(NavigationTest, FocusFromKeysLightsTheControlAPressDoesNot) {
  // The cast is unchecked and relies on the button's target graphic being an Image.
  Image& look = *static_cast<Image*>(grid[0]->targetGraphic);
  EXPECT_GT(look.borderWidth, 0.0f) << "the neon frame is the default look";
  EXPECT_EQ(look.highlight(), 0.0f);
  events->Navigate(NavDirection::Down);
  Step();
  EXPECT_EQ(look.highlight(), 1.0f);
  EXPECT_EQ(look.tint(), grid[0]->colors.selectedColor);
  // Screen y runs downwards, so button 0 at {-300, 100} from the centre lies at {660, 440}.
  Vector2 centre{960 - 300, 540 - 100};
  events->PointerDown(centre);
  events->PointerUp(centre);
  // Takes the pointer off the button, so that hovering does not affect the tint checked below.
  events->PointerMove({5, 5});
  Step();
  EXPECT_EQ(events->selected(), grid[0]);
  EXPECT_EQ(look.highlight(), 0.0f) << "focused by the pointer, not lit";
  EXPECT_EQ(look.tint(), grid[0]->colors.normalColor);
}

}  // namespace
}  // namespace platform

/*
 * Builds the run's three canvases in one pass: the main menu, the game-over screen with its board,
 * and the curtains above both. File-local helpers create an element through UiFactory, place or
 * stretch it in its parent, and return a reference. The RunScreens result holds raw pointers to
 * objects of the scene, so it is of use only while the scene keeps them. Buttons get no click
 * listeners here, and the parts not wanted at first start inactive, transparent or both.
 */
#include "scenes/RunScreens.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/ScreenLooks.h"

namespace quorvel {

using namespace platform;

namespace {

constexpr Color kTitleColor = Color::Hex(0x3cf2ff);
constexpr Color kBoardColor = Color::Hex(0xffe45c);
constexpr Color kPausedColor = Color::Hex(0xff6ad5);
// Menu buttons let the field show through, so a rock behind one is dimmed, never cut off.
constexpr Color kMenuButtonColor{0.10f, 0.12f, 0.22f, 0.55f};
// The board's own buttons stand out from its panel in the accent colour.
constexpr Color kBoardButtonColor{0.20f, 0.85f, 1.00f, 0.38f};
// The board: a label column on the left, the numbers right-aligned beside them.
constexpr float kLabelX = -230;
// With the widths used below, labels 400 wide span -430 to -30 and values 420 wide span -20 to
// 400, which leaves 10 units between the columns; a change to either x or width must keep them
// apart.
constexpr float kValueX = 190;

Image& FullScreen(Scene& s, const char* name, Transform& parent, Color color) {
  Image& img = UiFactory::CreateImage(s, name, &parent, {1920, 1080}, color);
  img.gameObject().GetComponent<RectTransform>()->Stretch();
  return img;
}

// The position counts from the parent's centre, with y upward. The colour goes on the Image of the
// button's own object, so the factory must put one there.
GameObject& MenuButton(Scene& s, const char* name, Transform& parent, Vector2 at, Vector2 size,
                       const char* label, Color color = kMenuButtonColor) {
  Button& b = UiFactory::CreateButton(s, name, &parent, size, label);
  b.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
  b.gameObject().GetComponent<Image>()->color = color;
  return b.gameObject();
}

Text& Label(Scene& s, const char* name, Transform& parent, Vector2 at, Vector2 size,
            const char* text, float fontSize, Color color) {
  Text& t = UiFactory::CreateText(s, name, &parent, size, text, fontSize);
  t.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
  t.color = color;
  return t;
}

}  // namespace

RunScreens BuildRunScreens(Scene& s) {
  RunScreens r;

  // The main menu: over the field at first, the pause screen later.
  Canvas& menu = UiFactory::CreateCanvas(s, "Main Menu", 20);
  r.menu = &menu.gameObject();
  r.menuGroup = &r.menu->AddComponent<CanvasGroup>();
  Image& backdrop = FullScreen(s, "Black Background", menu.transform(), Color(0, 0, 0, 0.72f));
  r.blackBackground = &backdrop.gameObject();
  // A child of the backdrop, so switching the backdrop on or off takes the heading with it.
  r.pausedHeading = &Label(s, "Paused Heading", backdrop.transform(), {0, 420}, {900, 120},
                           kPausedHeading, 96, kPausedColor)
                         .gameObject();
  r.blackBackground->SetActive(false);
  Text& title = UiFactory::CreateTitle(s, "Title", &menu.transform(), {1400, 220},
                                       "<bounce>QUORVEL</bounce>", 170, kTitleColor);
  title.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 250}, {1400, 220});
  r.startButton = &MenuButton(s, "Start Button", menu.transform(), {0, -20}, {420, 120}, "PLAY");
  // Shares PLAY's place and size, so at most one of the two should be active; PLAY starts as the
  // visible one.
  r.resumeButton =
      &MenuButton(s, "Resume Button", menu.transform(), {0, -20}, {420, 120}, "RESUME");
  r.resumeButton->SetActive(false);
  // Three buttons 420 wide at -460, 0 and 460 span -670 to 670, which fits the 1360 of this row
  // with 40 between neighbours.
  RectTransform& saveLoad =
      UiFactory::CreateElement(s, "Save Load", &menu.transform(), {1360, 110});
  saveLoad.Place({0.5f, 0.5f}, {0, -260}, {1360, 110});
  r.saveLoadGroup = &saveLoad.gameObject().AddComponent<CanvasGroup>();
  // The look rewrites this group's alpha from its interactable flag, so code that locks the
  // buttons sets the flag and leaves alpha alone.
  saveLoad.gameObject().AddComponent<LockedGroupLook>().group = r.saveLoadGroup;
  r.achievementsButton = &MenuButton(s, "Achievements Button", saveLoad.transform(), {-460, 0},
                                     {420, 96}, "ACHIEVEMENTS");
  r.controlsButton =
      &MenuButton(s, "Controls Button", saveLoad.transform(), {0, 0}, {420, 96}, "CONTROLS");
  r.deleteButton = &MenuButton(s, "Delete Save Button", saveLoad.transform(), {460, 0}, {420, 96},
                               "DELETE SAVE");

  // The game-over screen: its board fades in by itself.
  Canvas& over = UiFactory::CreateCanvas(s, "Game Over Canvas", 30);
  r.gameOver = &over.gameObject();
  r.gameOverGroup = &r.gameOver->AddComponent<CanvasGroup>();
  // The screen and its board have separate groups, both at zero alpha, so activating the canvas
  // alone shows nothing; each alpha has to rise.
  r.gameOverGroup->alpha = 0;
  r.gameOverGroup->interactable = false;
  Image& panel =
      UiFactory::CreateImage(s, "Board Panel", &over.transform(), {1000, 720}, UiFactory::kPanel);
  r.boardGroup = &panel.gameObject().AddComponent<CanvasGroup>();
  r.boardGroup->alpha = 0;
  Transform& board = panel.transform();
  Label(s, "Heading", board, {0, 260}, {900, 140}, "<wiggle>GAME OVER</wiggle>", 110,
        Color::Hex(0xff4f8b));
  struct Row {
    const char* name;
    const char* label;
    float y, height, fontSize;
    Color color;
    // Address of the RunScreens field that receives the number's Text; the loop writes it while r
    // is still in scope.
    Text** value;
  };
  const Row rows[] = {
      {"Score", kBoardScoreLabel, 140, 70, 54, UiFactory::kTextColor, &r.boardScore},
      {"Stars", kBoardStarsLabel, 60, 70, 54, kBoardColor, &r.boardStars},
      {"Total", kBoardTotalLabel, -35, 100, 80, kTitleColor, &r.boardTotal},
      {"Best", kBoardBestLabel, -125, 60, 44, UiFactory::kDim, &r.boardBest},
  };
  for (const Row& row : rows) {
    // The joined name is a temporary that lasts until this call ends. Labels take 0.8 of the row's
    // font size: 80 for the total gives 64.
    Text& label = Label(s, (std::string(row.name) + " Label").c_str(), board, {kLabelX, row.y},
                        {400, row.height}, row.label, row.fontSize * 0.8f, UiFactory::kDim);
    label.alignment = TextAnchor::MiddleLeft;
    *row.value = &Label(s, row.name, board, {kValueX, row.y}, {420, row.height}, "", row.fontSize,
                        row.color);
    (*row.value)->alignment = TextAnchor::MiddleRight;
  }
  r.restartButton = &MenuButton(s, "Restart Button", board, {-210, -255}, {360, 110}, "RESTART",
                                kBoardButtonColor);
  r.menuButton =
      &MenuButton(s, "Menu Button", board, {210, -255}, {360, 110}, "MENU", kBoardButtonColor);
  r.gameOver->SetActive(false);

  // The curtains, black and clear until a restart or a return to the menu darkens them.
  Canvas& curtains = UiFactory::CreateCanvas(s, "Curtains", 100);
  r.restartCurtain = &FullScreen(s, "Restart Curtain", curtains.transform(), Color(0, 0, 0, 0));
  r.menuCurtain = &FullScreen(s, "Menu Curtain", curtains.transform(), Color(0, 0, 0, 0));
  // A clear image would still catch the pointer across the whole screen and block the buttons
  // beneath, so neither curtain is a raycast target.
  r.restartCurtain->raycastTarget = false;
  r.menuCurtain->raycastTarget = false;
  return r;
}

}  // namespace quorvel

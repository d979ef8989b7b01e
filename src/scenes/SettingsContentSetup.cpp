/*
 * Builds the settings page row by row, then the components that act on it, and links the two
 * through raw pointers returned in SettingsContent. Sizes, ranges and texts sit in constant tables
 * at the top, and small helpers turn a row or column number into a position. Button clicks are
 * wired during the build, while the listeners of the sliders and the dropdown wait for
 * BindSettingsListeners. Components must exist before the overlay and confirm box that refer to
 * them, which fixes the order of the build.
 */
#include "scenes/SettingsContentSetup.h"

#include <array>
#include <string>

#include "assets/MenuShapes.h"
#include "menus/AudioManager.h"
#include "menus/CameraSettings.h"
#include "menus/HelpScript.h"
#include "menus/SettingsManager.h"
#include "menus/TooltipManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "scenes/BackgroundSetup.h"
#include "scenes/ControlSettingsSetup.h"

namespace quorvel {

using namespace platform;

namespace {

// The page's rows: a label on the left, its control on the right.
struct PageLayout {
  Vector2 size;
  float firstRowY;
  float rowGap;
  float labelX;
  // Centre of the slider column; narrower controls are shifted from it so that their left edges
  // line up.
  float controlX;
  Vector2 labelSize;
  Vector2 sliderSize;
  Vector2 dropdownSize;
  Vector2 toggleSize;
  float buttonsY;
  Vector2 buttonSize;
  // From centre to centre, so 300-wide buttons stand 30 apart.
  float buttonGap;
};
// Rows step down from 300 by 80, so the seventh sits at -180 and its 64-high toggle ends at -212,
// above the bottom buttons, whose top is -310 + 48 = -262. An eighth row would be centred at -260
// and run into them.
constexpr PageLayout kPage{
    .size = {1400, 800},
    .firstRowY = 300,
    .rowGap = 80,
    .labelX = -400,
    .controlX = 170,
    .labelSize = {460, 80},
    .sliderSize = {620, 56},
    .dropdownSize = {420, 72},
    .toggleSize = {420, 64},
    .buttonsY = -310,
    .buttonSize = {300, 96},
    .buttonGap = 330,
};

// The settings' ranges: volumes and the star layer 0..1, the zoom 6 (close) .. 8.5 (wide).
struct Ranges {
  float zoomMin, zoomMax;
};
// Taken from CameraSettings, so the slider's ends follow the component's own limits.
constexpr Ranges kRanges{.zoomMin = CameraSettings::kMinSize, .zoomMax = CameraSettings::kMaxSize};

// Nearly opaque, so the menu under it does not show through.
constexpr Color kPageColor{0.02f, 0.04f, 0.11f, 0.97f};

// The order fixes each option's index in the dropdown: BLUE 0, RED 1, NONE 2.
constexpr std::array<const char*, 3> kNebulaOptions = {"BLUE", "RED", "NONE"};

// The touch help: a full-screen overlay that only its alpha shows; it never takes the pointer.
struct HelpData {
  float fadeDuration;
  Color shade;
  Vector2 pictureSize;
  Color picture;
  const char* left;
  const char* right;
};
constexpr HelpData kHelp{
    .fadeDuration = 0.35f,
    .shade = Color(0, 0, 0.03f, 0.8f),
    .pictureSize = {1500, 420},
    .picture = Color::Hex(0x3cf2ff),
    .left = "LEFT THUMB: STEER",
    .right = "RIGHT THUMB: FIRE, THRUST, JUMP",
};

// One line of help per control setting, shown for a moment when its option is picked; the
// group index is the tooltip group's.
struct TooltipData {
  float fadeDuration;
  float y;
  Color color;
  // Too many texts would not compile, but too few would leave null entries at the end.
  std::array<const char*, TooltipManager::kGroupCount> texts;
};
constexpr TooltipData kTips{
    .fadeDuration = 0.3f,
    .y = -402,
    .color = Color(1, 0.95f, 0.55f, 1),
    .texts = {"GAMEPAD HIDES THE TOUCH CONTROLS", "TURN ONLY ADDS A THRUST BUTTON",
              "FLOATING: THE STICK CENTRES UNDER THE THUMB",
              "TAP: ONE SHOT A PRESS. HOLD: KEEPS FIRING"},
};

constexpr const char* kConfirmText = "RESET EVERY SETTING?\nSTARS AND PROGRESS STAY.";

float RowY(int row) {
  return kPage.firstRowY - kPage.rowGap * static_cast<float>(row);
}

// Works for whatever component sits on an object with a RectTransform, and returns its argument so
// the call can end a builder.
template <class C>
C& Placed(C& c, Vector2 at, Vector2 size) {
  c.gameObject().template GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
  return c;
}

void RowLabel(Scene& s, Transform& page, int row, const char* text) {
  Text& t =
      UiFactory::CreateText(s, std::string(text) + " Label", &page, kPage.labelSize, text, 38);
  Placed(t, {kPage.labelX, RowY(row)}, kPage.labelSize);
  t.alignment = TextAnchor::MiddleLeft;
}

// Only the range is set here, not the value; the slider is handed to a settings component later.
Slider& RowSlider(Scene& s, Transform& page, int row, const char* name, float lo, float hi) {
  Slider& slider = UiFactory::CreateSlider(s, name, &page, kPage.sliderSize);
  Placed(slider, {kPage.controlX, RowY(row)}, kPage.sliderSize);
  slider.minValue = lo;
  slider.maxValue = hi;
  return slider;
}

// Column 1 is the middle: columns 0, 1 and 2 land at x -330, 0 and 330.
Button& BottomButton(Scene& s, Transform& page, int column, const char* name, const char* label) {
  Button& b = UiFactory::CreateButton(s, name, &page, kPage.buttonSize, label);
  const float x = (static_cast<float>(column) - 1) * kPage.buttonGap;
  return Placed(b, {x, kPage.buttonsY}, kPage.buttonSize);
}

// Also fills in the HelpScript's group and fade time, so the script has to exist first. The
// overlay's object stays active even when nothing shows.
GameObject& HelpOverlay(Scene& s, HelpScript& help) {
  Canvas& canvas = UiFactory::CreateCanvas(s, "Touch Help Canvas", 90);
  Image& shade =
      UiFactory::CreateImage(s, "Touch Help", &canvas.transform(), {1920, 1080}, kHelp.shade);
  shade.gameObject().GetComponent<RectTransform>()->Stretch();
  shade.raycastTarget = false;
  auto& group = shade.gameObject().AddComponent<CanvasGroup>();
  // The group switches off raycasts for the two texts as well, which are not excluded one by one
  // as the images are.
  group.blocksRaycasts = false;
  group.interactable = false;
  group.alpha = 0;
  Transform& root = shade.transform();
  Image& picture =
      UiFactory::CreateImage(s, "Help Picture", &root, kHelp.pictureSize, kHelp.picture);
  picture.sprite = Sprite::Named(shapes::kHelpHands);
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  Placed(picture, {0, 80}, kHelp.pictureSize);
  Text& left = UiFactory::CreateText(s, "Help Left", &root, {900, 70}, kHelp.left, 40);
  Placed(left, {-480, -250}, {900, 70});
  // The two captions, 900 wide at -480 and 480, span -930 to -30 and 30 to 930, so they meet
  // neither each other nor the edge of a 1920-wide screen.
  Text& right = UiFactory::CreateText(s, "Help Right", &root, {900, 70}, kHelp.right, 40);
  Placed(right, {480, -250}, {900, 70});
  help.touchHelpGroup = &group;
  help.fadeDuration = kHelp.fadeDuration;
  return canvas.gameObject();
}

GameObject& ResetConfirm(Scene& s, Transform& page, AudioManager& audio) {
  Image& box = UiFactory::CreateImage(s, "Reset Confirm", &page, {900, 420}, UiFactory::kPanel);
  UiFactory::Frame(box, Color::Hex(0xff4f8b), UiFactory::kBorder, 0);
  Transform& t = box.transform();
  Text& question = UiFactory::CreateText(s, "Question", &t, {820, 180}, kConfirmText, 46);
  Placed(question, {0, 80}, {820, 180});
  Button& yes = UiFactory::CreateButton(s, "Confirm Reset", &t, {300, 96}, "RESET");
  Placed(yes, {-170, -120}, {300, 96});
  Button& no = UiFactory::CreateButton(s, "Cancel Reset", &t, {300, 96}, "CANCEL");
  Placed(no, {170, -120}, {300, 96});
  // The listeners hold plain pointers, so the AudioManager and the box must live as long as the
  // buttons can be clicked.
  AudioManager* target = &audio;
  yes.onClick.AddListener([target] { target->ResetSettings(); });
  GameObject* confirm = &box.gameObject();
  no.onClick.AddListener([confirm] { confirm->SetActive(false); });
  confirm->SetActive(false);
  return *confirm;
}

// The tooltips of the control settings panel: one line per setting at the panel's foot, shown
// when an option of that setting is picked.
TooltipManager& ControlTooltips(Scene& s, ControlSettingsScreen& controls) {
  auto& tips = s.CreateObject("Tooltip Manager").AddComponent<TooltipManager>();
  tips.fadeDuration = kTips.fadeDuration;
  // These lists, the button rows below and kTips.texts share one index and must be reordered
  // together: index 2 pairs joystickTypeTooltip with stickTypeButtons and the text that begins
  // FLOATING.
  std::array<std::vector<Text*>*, TooltipManager::kGroupCount> groups = {
      &tips.gamepadTurnTooltip, &tips.joystickTurnTooltip, &tips.joystickTypeTooltip,
      &tips.controlTypeTooltip};
  const std::array<std::vector<Button*>*, TooltipManager::kGroupCount> rows = {
      &controls.layoutButtons, &controls.steeringButtons, &controls.stickTypeButtons,
      &controls.fireButtons};
  Transform& panel = controls.panel->transform();
  for (int g = 0; g < TooltipManager::kGroupCount; ++g) {
    const auto i = static_cast<std::size_t>(g);
    Text& tip = UiFactory::CreateText(s, "Tooltip " + std::to_string(g), &panel, {1320, 60},
                                      kTips.texts[i], 32);
    Placed(tip, {0, kTips.y}, {1320, 60});
    tip.color = kTips.color;
    groups[i]->push_back(&tip);
    TooltipManager* target = &tips;
    // Each option of a setting fades the same line. g is captured by value, because the loop
    // variable is gone by the time of a click.
    for (Button* option : *rows[i])
      option->onClick.AddListener([target, g] { target->FadeToolTip(g); });
  }
  return tips;
}

}  // namespace

// camera and seekerHolder are passed on unchecked, while background, controls and controlsButton
// may each be null.
SettingsContent BuildSettingsContent(Scene& s, Transform& parent,
                                     const SettingsContentLinks& links) {
  SettingsContent p;
  Image& panel = UiFactory::CreateImage(s, "Settings Content", &parent, kPage.size, kPageColor);
  UiFactory::Frame(panel, UiFactory::kAccent, 2, 0);
  panel.raycastTarget = false;  // a drag across it still swipes the pages
  p.root = &panel.gameObject();
  Transform& page = panel.transform();

  RowLabel(s, page, 0, "MUSIC");
  Slider& themes = RowSlider(s, page, 0, "Music Slider", 0, 1);
  RowLabel(s, page, 1, "INTERFACE");
  Slider& gui = RowSlider(s, page, 1, "Interface Slider", 0, 1);
  RowLabel(s, page, 2, "EFFECTS");
  Slider& vfx = RowSlider(s, page, 2, "Effects Slider", 0, 1);
  RowLabel(s, page, 3, "ZOOM");
  Slider& zoom = RowSlider(s, page, 3, "Zoom Slider", kRanges.zoomMin, kRanges.zoomMax);
  RowLabel(s, page, 4, "NEBULA");
  Dropdown& nebula = UiFactory::CreateDropdown(s, "Nebula Dropdown", &page, kPage.dropdownSize,
                                               {kNebulaOptions.begin(), kNebulaOptions.end()});
  // Moves the centre left by half the width difference: 170 - (620 - 420) / 2 = 70, and 70 - 210 =
  // -140 is also the slider's left edge, 170 - 310.
  Placed(nebula, {kPage.controlX - (kPage.sliderSize.x - kPage.dropdownSize.x) / 2, RowY(4)},
         kPage.dropdownSize);
  RowLabel(s, page, 5, "STAR LAYER");
  Slider& stars = RowSlider(s, page, 5, "Star Layer Slider", 0, 1);
  RowLabel(s, page, 6, "SWIPE PAGES");
  p.swipeToggle = &UiFactory::CreateToggle(s, "Swipe Toggle", &page, kPage.toggleSize, "");
  Placed(*p.swipeToggle, {kPage.controlX - (kPage.sliderSize.x - kPage.toggleSize.x) / 2, RowY(6)},
         kPage.toggleSize);

  // The settings themselves, on an object that is always active.
  GameObject& managers = s.CreateObject("Settings Managers");
  p.audio = &managers.AddComponent<AudioManager>();
  p.audio->themesSlider = &themes;
  p.audio->guiSlider = &gui;
  p.audio->vfxSlider = &vfx;
  p.audio->seekerHolder = links.seekerHolder;
  p.zoom = &managers.AddComponent<CameraSettings>();
  p.zoom->_camera = links.camera;
  p.zoom->cameraSlider = &zoom;
  p.look = &managers.AddComponent<SettingsManager>();
  p.look->backgroundDropdown = &nebula;
  p.look->starsSlider = &stars;
  // Without a background these fields keep the component's defaults.
  if (const Background* b = links.background) {
    p.look->background = b->background;
    p.look->blueNebula = b->blueNebula;
    p.look->redNebula = b->redNebula;
    p.look->blueMat = b->blueMat;
    p.look->redMat = b->redMat;
    p.look->starsMat = b->starsMat;
  }

  // An existing button keeps its label and listeners and only moves into column 0 of the bottom
  // row; it must carry a Button, since the result is dereferenced.
  if (GameObject* given = links.controlsButton) {
    given->transform().SetParent(&page, false);
    p.controlsButton = given->GetComponent<Button>();
    const float x = -kPage.buttonGap;
    Placed(*p.controlsButton, {x, kPage.buttonsY}, kPage.buttonSize);
  } else {
    p.controlsButton = &BottomButton(s, page, 0, "Settings Controls Button", "CONTROLS");
  }
  p.helpButton = &BottomButton(s, page, 1, "Help Button", "HELP");
  p.resetButton = &BottomButton(s, page, 2, "Reset Settings Button", "RESET");
  p.help = &managers.AddComponent<HelpScript>();
  p.help->helpButton = p.helpButton;
  p.helpOverlay = &HelpOverlay(s, *p.help);
  // A copy of the pointer is captured, because p is a local of this function.
  HelpScript* help = p.help;
  p.helpButton->onClick.AddListener([help] { help->ShowHelp(); });
  // Made after the rows and bottom buttons, so it follows them among the page's children.
  p.resetConfirm = &ResetConfirm(s, page, *p.audio);
  GameObject* confirm = p.resetConfirm;
  p.resetButton->onClick.AddListener([confirm] { confirm->SetActive(true); });
  if (links.controls) {
    GameObject* controlsPanel = links.controls->panel;
    // A given button already opens the panel, so a listener is added only to the page's own one.
    if (!links.controlsButton)
      p.controlsButton->onClick.AddListener([controlsPanel] { controlsPanel->SetActive(true); });
    p.tooltips = &ControlTooltips(s, *links.controls);
  }
  return p;
}

// audio, zoom and look are used without a check; BuildSettingsContent always fills them, and a
// SettingsContent made by hand must as well.
void BindSettingsListeners(const SettingsContent& page) {
  page.audio->ThemeChanger();
  page.audio->GUIChanger();
  page.audio->VfxChanger();
  page.zoom->CameraChanger();
  page.look->BackgroundChanger();
  page.look->StarsChanger();
}

}  // namespace quorvel

/*
 * Lays out the control settings panel as six rows and ties its buttons to two manager components.
 * The small helpers create a widget, place it by row number and attach the click listeners;
 * BuildControlSettings calls them row by row and collects the buttons in the returned struct. A
 * click runs a captureless lambda that forwards the value or direction to the manager. The
 * listeners hold plain pointers to the managers, so these must live as long as the buttons.
 */
#include "scenes/ControlSettingsSetup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "run/ControlManager.h"
#include "run/SizeManager.h"

namespace quorvel {

using namespace platform;

namespace {

constexpr Vector2 kPanelSize{1400, 860};
constexpr Vector2 kOptionSize{360, 96};
constexpr Vector2 kStepSize{110, 96};
constexpr float kRowGap = 130;
// Row 0 sits at 325 and row 5 at 325 - 5 * 130 = -325, so the six rows are centred on the panel. A
// seventh would land at -455, beyond the panel's half height of 430.
constexpr float kFirstRowY = 325;
constexpr float kLabelX = -420;
constexpr float kOptionX = 170;
constexpr float kHighlightHeight = 8;
constexpr Color kHighlight = Color::Hex(0x3cf2ff, 0);

float RowY(int row) {
  return kFirstRowY - kRowGap * static_cast<float>(row);
}

// Positions are measured from the parent's centre. The component's object must already have a
// RectTransform, since the result of the lookup is used directly.
void Place(Component& c, Vector2 at, Vector2 size) {
  c.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
}

Text& RowLabel(Scene& s, Transform& panel, int row, const char* text) {
  Text& t = UiFactory::CreateText(s, text, &panel, {460, 96}, text, 40);
  Place(t, {kLabelX, RowY(row)}, {460, 96});
  t.alignment = TextAnchor::MiddleLeft;
  t.color = UiFactory::kTextColor;
  return t;
}

Button& OptionButton(Scene& s, Transform& panel, Vector2 at, const char* label) {
  Button& b = UiFactory::CreateButton(s, label, &panel, kOptionSize, label);
  Place(b, at, kOptionSize);
  return b;
}

// A bar under an option button that lights when the option is the chosen one.
Image& HighlightBar(Scene& s, Button& option) {
  Image& bar = UiFactory::CreateImage(s, "Highlight", &option.transform(),
                                      {kOptionSize.x, kHighlightHeight}, kHighlight);
  // The bar's centre is at -(96 + 8) / 2 - 4 = -56. Its top edge is then at -52, four units below
  // the button's bottom edge at -48.
  Place(bar, {0, -(kOptionSize.y + kHighlightHeight) / 2 - 4}, {kOptionSize.x, kHighlightHeight});
  return bar;
}

// Two options of one setting, value 0 on the left and 1 on the right; each click passes its
// value to `save`.
std::vector<Button*> OptionPair(Scene& s, Transform& panel, int row, const char* left,
                                const char* right, ControlManager& controls,
                                void (*save)(ControlManager&, int)) {
  // The centres are at 170 - 190 = -20 and 170 + 190 = 360. With buttons 360 wide, that leaves a
  // gap of 20 between the pair.
  Button& zero = OptionButton(s, panel, {kOptionX - 190, RowY(row)}, left);
  Button& one = OptionButton(s, panel, {kOptionX + 190, RowY(row)}, right);
  ControlManager* target = &controls;
  zero.onClick.AddListener([target, save] { save(*target, 0); });
  one.onClick.AddListener([target, save] { save(*target, 1); });
  return {&zero, &one};
}

// Minus button, size text and plus button of one size row.
std::vector<Button*> SizeRow(Scene& s, Transform& panel, int row, Text*& value, SizeManager& sizes,
                             void (*step)(SizeManager&, bool)) {
  Button& minus = UiFactory::CreateButton(s, "Minus", &panel, kStepSize, "-");
  Place(minus, {kOptionX - 190, RowY(row)}, kStepSize);
  Button& plus = UiFactory::CreateButton(s, "Plus", &panel, kStepSize, "+");
  Place(plus, {kOptionX + 190, RowY(row)}, kStepSize);
  // Created empty and returned through the reference parameter, so the caller can give it to the
  // SizeManager that fills it.
  value = &UiFactory::CreateText(s, "Size", &panel, {200, 96}, "", 44);
  Place(*value, {kOptionX, RowY(row)}, {200, 96});
  value->color = UiFactory::kTextColor;
  SizeManager* target = &sizes;
  minus.onClick.AddListener([target, step] { step(*target, false); });
  plus.onClick.AddListener([target, step] { step(*target, true); });
  return {&minus, &plus};
}

}  // namespace

ControlSettingsScreen BuildControlSettings(Scene& s, Transform& parent) {
  ControlSettingsScreen r;
  // A separate object rather than a child of the panel, so hiding the panel leaves both managers
  // running.
  GameObject& managers = s.CreateObject("Control Settings Managers");
  r.controls = &managers.AddComponent<ControlManager>();
  r.sizes = &managers.AddComponent<SizeManager>();

  Image& panelImage =
      UiFactory::CreateImage(s, "Control Settings", &parent, kPanelSize, UiFactory::kPanel);
  r.panel = &panelImage.gameObject();
  Transform& panel = panelImage.transform();
  ControlManager& c = *r.controls;

  RowLabel(s, panel, 0, "LAYOUT");
  r.layoutButtons = OptionPair(s, panel, 0, "GAMEPAD", "TOUCH", c,
                               [](ControlManager& m, int v) { m.SaveGamepadTurn(v); });
  RowLabel(s, panel, 1, "STICK");
  r.steeringButtons = OptionPair(s, panel, 1, "TURN + THRUST", "TURN ONLY", c,
                                 [](ControlManager& m, int v) { m.SaveJoytickTurn(v); });
  RowLabel(s, panel, 2, "FIRE");
  r.fireButtons = OptionPair(s, panel, 2, "HOLD", "TAP", c,
                             [](ControlManager& m, int v) { m.SaveFireType(v); });
  // This pair gets no highlight bars: the loop below covers just the three pairs above it.
  RowLabel(s, panel, 3, "STICK TYPE");
  r.stickTypeButtons = OptionPair(s, panel, 3, "FIXED", "FLOATING", c,
                                  [](ControlManager& m, int v) { m.SaveJoystickType(v); });
  // Highlights 0-5 under the layout, steering and fire options, in value order.
  for (auto* options : {&r.layoutButtons, &r.steeringButtons, &r.fireButtons})
    for (Button* option : *options)
      c.buttonsAlphas.controlType.emplace_back(&HighlightBar(s, *option));

  RowLabel(s, panel, 4, "STICK SIZE");
  Text* stickSize = nullptr;
  r.stickSizeButtons =
      SizeRow(s, panel, 4, stickSize, *r.sizes, [](SizeManager& m, bool up) { m.ButtonSize(up); });
  // In SizeManager, buttonSize is the text of the stick size row; buttonSizeText, set below, is
  // the one of the button size row.
  r.sizes->buttonSize = stickSize;
  RowLabel(s, panel, 5, "BUTTON SIZE");
  Text* buttonSize = nullptr;
  r.buttonSizeButtons = SizeRow(s, panel, 5, buttonSize, *r.sizes,
                                [](SizeManager& m, bool up) { m.ButtonsSizeTwo(up); });
  r.sizes->buttonSizeText = buttonSize;
  return r;
}

}  // namespace quorvel

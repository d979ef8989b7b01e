/*
 * Builds the on-screen stick, buttons and power-up meters as scene objects under a parent and
 * hands back raw pointers to them. One constant table gives each control's corner, centre and
 * size, and small helpers turn a row of it into a placed square with a ring, label, meter or icon.
 * BuildOnScreenControls runs them all, then collects the results into lists for whoever hides,
 * moves or scales the controls. Shapes are registered before any sprite is looked up by name.
 */
#include "scenes/HudControls.h"

#include <string>

#include "assets/GameShapes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/OnScreenButton.h"
#include "platform/input/OnScreenStick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace quorvel {

using namespace platform;

namespace {

// Places are measured from these corners with y growing upwards, so controls on the right have a
// negative x. The fire button at {-210, 210} with size 200 spans 110 to 310 units from both edges;
// at the 1.4 size setting it is 280 wide and spans 70 to 350.
constexpr Vector2 kBottomLeft{0, 0};
constexpr Vector2 kBottomRight{1, 0};
constexpr Color kControlColor{0.55f, 0.95f, 1, 0.85f};
constexpr Color kLabelColor{0.8f, 0.97f, 1, 0.75f};
constexpr Color kIconColor{0.85f, 0.98f, 1, 0.95f};

// The stick under the left thumb; fire, thrust and the jump under the right with the power-up
// buttons in an arc above them. With a controller (or the keyboard) the stick, fire and thrust
// go away and the jump and power-up buttons line up along the bottom edge as meters.
constexpr ControlLayout kLayout{
    .stick = {kBottomLeft, {340, 340}, 440},
    .fire = {kBottomRight, {-210, 210}, 200},
    .thrust = {kBottomRight, {-500, 140}, 160},
    .touch = {{kBottomRight, {-210, 520}, 150},
              {kBottomRight, {-470, 400}, 130},
              {kBottomRight, {-720, 330}, 130},
              {kBottomRight, {-420, 640}, 130},
              {kBottomRight, {-660, 570}, 130}},
    .gamepad = {{kBottomRight, {-110, 110}, 110},
                {kBottomRight, {-280, 110}, 110},
                {kBottomRight, {-450, 110}, 110},
                {kBottomRight, {-620, 110}, 110},
                {kBottomRight, {-790, 110}, 110}},
};

// A square element kept to its corner, centred on its place so a size setting grows it evenly.
RectTransform& PlacedElement(Scene& s, Transform& parent, const char* name,
                             const ControlPlace& place) {
  RectTransform& rt = UiFactory::CreateElement(s, name, &parent, {place.size, place.size});
  rt.Place(place.anchor, place.at, {place.size, place.size});
  // Pivot and position are set after Place so that `at` means the centre, whatever pivot the
  // anchor corner would suggest.
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = place.at;
  return rt;
}

// An image filling the middle share of its parent, whatever size the parent takes.
Image& InnerImage(Scene& s, Transform& parent, const std::string& name, const char* shape,
                  float share, Color color) {
  // The size comes from the anchors alone: a share of 0.86 puts them at 0.07 and 0.93 of the
  // parent, and the zero sizeDelta adds nothing. Inside a 150-unit button that gives 129 units,
  // and it follows when the button is resized.
  RectTransform& rt = UiFactory::CreateElement(s, name, &parent, {0, 0});
  rt.anchorMin = {0.5f - share / 2, 0.5f - share / 2};
  rt.anchorMax = {0.5f + share / 2, 0.5f + share / 2};
  rt.sizeDelta = {0, 0};
  auto& img = rt.gameObject().AddComponent<Image>();
  img.sprite = Sprite::Named(shape);
  img.preserveAspect = true;
  img.color = color;
  // Presses must reach the control itself, so the picture on top of it takes no raycasts.
  img.raycastTarget = false;
  return img;
}

// The ring sits on the control's own object, not on a child, and keeps the default raycastTarget,
// unlike the label and inner images.
Image& Ring(GameObject& control) {
  auto& img = control.AddComponent<Image>();
  img.sprite = Sprite::Named(shapes::kButtonRing);
  img.color = kControlColor;
  return img;
}

GameObject& LabelledButton(Scene& s, Transform& parent, const char* name, const ControlPlace& place,
                           GamepadButton button, const char* label) {
  RectTransform& rt = PlacedElement(s, parent, name, place);
  Ring(rt.gameObject());
  RectTransform& text = UiFactory::CreateElement(s, "Label", &rt.transform(), {0, 0});
  text.Stretch();
  Text& t = text.gameObject().AddComponent<Text>();
  t.text = label;
  // The text scales with the layout size: a 200-unit button gets about 33, a 160-unit one about
  // 26.
  t.fontSize = place.size / 6;
  t.alignment = TextAnchor::MiddleCenter;
  t.color = kLabelColor;
  t.raycastTarget = false;
  rt.gameObject().AddComponent<OnScreenButton>().button = button;
  return rt.gameObject();
}

// Pairs the two placements of one control. It keeps the address of `rt`, so the rect must outlive
// the result. The magnet button, for example, goes from {-470, 400} at 130 units to {-280, 110} at
// 110.
FixGamepad Fix(RectTransform& rt, const ControlPlace& touch, const ControlPlace& gamepad) {
  FixGamepad f;
  f.touchButton = &rt;
  f.touchXCord = touch.at.x;
  f.touchYCord = touch.at.y;
  f.touchXSize = f.touchYSize = touch.size;
  f.gamepadXCord = gamepad.at.x;
  f.gamepadYCord = gamepad.at.y;
  f.gamepadXSize = f.gamepadYSize = gamepad.size;
  return f;
}

}  // namespace

PowerUpButton BuildPowerUpButton(Scene& s, Transform& parent, const char* name,
                                 const ControlPlace& place, GamepadButton button,
                                 const char* icon) {
  // Repeated here because this builder can be called on its own; within BuildOnScreenControls the
  // registration therefore runs again for every power-up button.
  shapes::RegisterGameShapes(ShapeLibrary::Default());
  RectTransform& rt = PlacedElement(s, parent, name, place);
  PowerUpButton b;
  b.object = &rt.gameObject();
  b.ring = &Ring(*b.object);
  b.meter = &InnerImage(s, rt.transform(), std::string(name) + " Meter", shapes::kMeterRing, 0.86f,
                        UiFactory::kAccent);
  b.meter->fillMethod = FillMethod::Radial360;
  b.meter->fillOrigin = 2;  // fills clockwise from the top
  b.icon = &InnerImage(s, rt.transform(), std::string(name) + " Icon", icon, 0.5f, kIconColor);
  b.object->AddComponent<OnScreenButton>().button = button;
  return b;
}

// The reference is to a constant with static lifetime, so callers may keep it.
const ControlLayout& OnScreenControlLayout() {
  return kLayout;
}

OnScreenControls BuildOnScreenControls(Scene& s, Transform& hud) {
  shapes::RegisterGameShapes(ShapeLibrary::Default());
  OnScreenControls c;
  const ControlLayout& L = kLayout;

  RectTransform& stick = PlacedElement(s, hud, "Joystick", L.stick);
  auto& base = stick.gameObject().AddComponent<Image>();
  base.sprite = Sprite::Named(shapes::kStickBase);
  base.color = kControlColor;
  Image& knob = InnerImage(s, stick.transform(), "Knob", shapes::kStickKnob, 0.43f,
                           Color(0.55f, 0.95f, 1, 0.9f));
  stick.gameObject().AddComponent<OnScreenStick>().knob =
      knob.gameObject().GetComponent<RectTransform>();
  c.stick = &stick;

  c.fire = &LabelledButton(s, hud, "Fire Button", L.fire, GamepadButton::West, "FIRE");
  // The holder is the detector's, the button inside it the control settings'.
  RectTransform& holder = UiFactory::CreateElement(s, "Thrust Holder", &hud, {0, 0});
  // The thrust button is anchored to its parent's corner, so the holder has to cover the whole
  // display; left at zero size, its corners would fall together and the button would land
  // elsewhere.
  holder.Stretch();
  c.thrustHolder = &holder.gameObject();
  c.thrust = &LabelledButton(s, holder.transform(), "Thrust Button", L.thrust, GamepadButton::South,
                             "THRUST");
  c.touchButtons = {&stick.gameObject(), c.fire, c.thrustHolder};

  struct Spec {
    // A pointer to member names the field of OnScreenControls that the loop fills through
    // `c.*spec.slot`.
    PowerUpButton OnScreenControls::*slot;
    const char* name;
    GamepadButton button;
    const char* icon;
    bool hidden;  // until the profile finds the power-up bought
  };
  // Each button holds the gamepad button its power-up's action is bound to.
  const Spec specs[] = {
      {&OnScreenControls::hyperspace, "Hyperspace Button", GamepadButton::East,
       shapes::kHyperspaceIcon, false},
      {&OnScreenControls::magnet, "Magnet Button", GamepadButton::LeftShoulder, shapes::kMagnetIcon,
       true},
      {&OnScreenControls::shield, "Shield Button", GamepadButton::RightShoulder,
       shapes::kShieldIcon, true},
      {&OnScreenControls::singularity, "Singularity Button", GamepadButton::North,
       shapes::kSingularityIcon, true},
      {&OnScreenControls::seismic, "Seismic Button", GamepadButton::RightTrigger,
       shapes::kSeismicIcon, true},
  };
  // The index ties three tables together: row i of `specs` takes touch[i] and gamepad[i], so
  // reordering or adding a power-up means changing all of them and this count.
  for (int i = 0; i < 5; ++i) {
    const Spec& spec = specs[i];
    PowerUpButton& b = c.*spec.slot;
    b = BuildPowerUpButton(s, hud, spec.name, L.touch[i], spec.button, spec.icon);
    c.fixes.push_back(Fix(*b.object->GetComponent<RectTransform>(), L.touch[i], L.gamepad[i]));
    // Hidden only after it is built and its fix recorded, so a button shown later is already known
    // to the layout switch.
    if (spec.hidden) b.object->SetActive(false);
  }

  c.buttonRects = {c.fire->GetComponent<RectTransform>(), c.thrust->GetComponent<RectTransform>()};
  // Hidden buttons are listed too, so size settings reach them before they are bought. Addresses
  // inside `c` are used only during this loop; the lists hold pointers to scene objects, which
  // stay valid when `c` is returned by value.
  for (PowerUpButton* b : {&c.hyperspace, &c.magnet, &c.shield, &c.singularity, &c.seismic})
    c.buttonRects.push_back(b->object->GetComponent<RectTransform>());
  return c;
}

}  // namespace quorvel

/*
 * Builds small trees of scene objects: a RectTransform goes on each object first, then its
 * graphic, and the control component sits on the root with pointers to the parts. The simple
 * builders serve the larger ones: CreateElement sizes a rectangle, CreateImage and CreateText add
 * a graphic to it, and Stretched makes children that follow their parent's size. A control needs
 * its targetGraphic before Neon is called, which sets the state colours and the resting tint.
 * Inner margins and font sizes are mostly fractions of size.y, so a control's proportions follow
 * its height.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {
// The states of a neon control: dimmed at rest, brighter under the pointer and on focus,
// brightest pressed.
void Neon(Selectable& control) {
  // Set targetGraphic before calling this: without one the colours are stored but no graphic gets
  // the resting tint.
  ColorBlock& c = control.colors;
  c.normalColor = Color(0.82f, 0.82f, 0.86f, 1);
  c.highlightedColor = Color(1.35f, 1.35f, 1.35f, 1);
  c.selectedColor = Color(1.2f, 1.2f, 1.25f, 1);
  c.pressedColor = Color(2.2f, 2.2f, 2.2f, 1);
  c.disabledColor = Color(0.5f, 0.5f, 0.55f, 0.5f);
  // The control tinted itself when it was added; it starts at rest in the new colours.
  if (control.targetGraphic) control.targetGraphic->SetTint(c.normalColor);
}

RectTransform& Stretched(Scene& scene, std::string name, Transform* parent, Vector2 inset = {}) {
  auto& rt = scene.CreateObject(std::move(name), parent).AddComponent<RectTransform>();
  rt.Stretch();
  // With stretched anchors sizeDelta is relative to the parent, so an inset of {8, 4} gives {-16,
  // -8}: 8 units off the left and right, 4 off the top and bottom.
  rt.sizeDelta = inset * -2.0f;
  return rt;
}
}  // namespace

Canvas& UiFactory::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject& o = scene.CreateObject(std::move(name));
  // The canvas object is created without a parent, and its RectTransform is added before the
  // Canvas.
  o.AddComponent<RectTransform>();
  auto& c = o.AddComponent<Canvas>();
  c.sortingOrder = sortingOrder;
  return c;
}

RectTransform& UiFactory::CreateElement(Scene& scene, std::string name, Transform* parent,
                                        Vector2 size) {
  auto& rt = scene.CreateObject(std::move(name), parent).AddComponent<RectTransform>();
  rt.sizeDelta = size;
  return rt;
}

Image& UiFactory::CreateImage(Scene& scene, std::string name, Transform* parent, Vector2 size,
                              Color color) {
  auto& rt = CreateElement(scene, std::move(name), parent, size);
  auto& img = rt.gameObject().AddComponent<Image>();
  img.color = color;
  return img;
}

Text& UiFactory::CreateText(Scene& scene, std::string name, Transform* parent, Vector2 size,
                            std::string text, float fontSize) {
  auto& rt = CreateElement(scene, std::move(name), parent, size);
  auto& t = rt.gameObject().AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = kTextColor;
  return t;
}

Text& UiFactory::CreateTitle(Scene& scene, std::string name, Transform* parent, Vector2 size,
                             std::string text, float fontSize, Color color) {
  Text& t = CreateText(scene, std::move(name), parent, size, std::move(text), fontSize);
  t.color = color;
  t.bold = true;
  t.glowColor = Color(color.r, color.g, color.b, 0.28f);
  // The halo grows with the letters: a font size of 100 gives a spread of 4 canvas units.
  t.glowSize = fontSize * 0.04f;
  return t;
}

void UiFactory::Frame(Image& image, Color line, float border, float glow) {
  // Only the border and glow change; the fill colour set by the caller stays.
  image.borderColor = line;
  image.borderWidth = border;
  image.glowWidth = glow;
}

Button& UiFactory::CreateButton(Scene& scene, std::string name, Transform* parent, Vector2 size,
                                std::string label) {
  Image& bg = CreateImage(scene, std::move(name), parent, size, kPanel);
  GameObject& o = bg.gameObject();
  Frame(bg);
  auto& b = o.AddComponent<Button>();
  // The background is both the root's graphic and the one that shows the button's states; the
  // label is not tinted by Neon.
  b.targetGraphic = &bg;
  Neon(b);
  auto& labelRt = Stretched(scene, "Text", &o.transform(), {8, 4});
  auto& t = labelRt.gameObject().AddComponent<Text>();
  t.text = std::move(label);
  // A button 80 units high gets a 36 unit label, whatever the label's length or the button's
  // width.
  t.fontSize = size.y * 0.45f;
  t.color = kTextColor;
  t.glowColor = Color(kAccent.r, kAccent.g, kAccent.b, 0.18f);
  t.glowSize = kTextGlow * 0.5f;
  return b;
}

Slider& UiFactory::CreateSlider(Scene& scene, std::string name, Transform* parent, Vector2 size) {
  auto& root = CreateElement(scene, std::move(name), parent, size);
  GameObject& o = root.gameObject();
  auto& bgRt = Stretched(scene, "Background", &o.transform());
  // Replaces the stretched anchors vertically, so the track takes the middle 30% of the height: 12
  // units of a slider 40 high.
  bgRt.anchorMin = {0, 0.35f};
  bgRt.anchorMax = {1, 0.65f};
  auto& track = bgRt.gameObject().AddComponent<Image>();
  track.color = kPanel;
  Frame(track, kAccent, 2, 0);

  // The inset keeps the fill area a quarter of the height away from each end, 10 units at height
  // 40, matching the handle area below. The anchors match the track's, so the fill lies exactly
  // over its band.
  auto& fillArea = Stretched(scene, "Fill Area", &o.transform(), {size.y * 0.25f, 0});
  fillArea.anchorMin = {0, 0.35f};
  fillArea.anchorMax = {1, 0.65f};
  auto& fill = Stretched(scene, "Fill", &fillArea.transform());
  // Adds a quarter of the height to the width the anchors give, so at height 40 the fill is 10
  // units wider than its anchored span.
  fill.sizeDelta = {size.y * 0.25f, 0};
  fill.gameObject().AddComponent<Image>().color = kAccent;

  auto& handleArea = Stretched(scene, "Handle Slide Area", &o.transform(), {size.y * 0.25f, 0});
  GameObject& handleObject = scene.CreateObject("Handle", &handleArea.transform());
  auto& handle = handleObject.AddComponent<RectTransform>();
  // Both x anchors are equal, so the handle has a fixed width and is placed by moving them
  // together, while the y anchors span the full height of the area.
  handle.anchorMin = {0, 0};
  handle.anchorMax = {0, 1};
  // The handle is twice as wide as the area's inset. At height 40 it is 20 wide and its centre
  // stops 10 from the end, so its edge meets the slider's edge; change the two factors together.
  handle.sizeDelta = {size.y * 0.5f, 0};
  auto& handleImage = handleObject.AddComponent<Image>();
  handleImage.color = Color::white();
  Frame(handleImage, kAccent, 3, kGlow);

  auto& s = o.AddComponent<Slider>();
  // The slider knows its parts only through these pointers, not by the child names.
  s.fillRect = &fill;
  s.handleRect = &handle;
  s.targetGraphic = &handleImage;
  Neon(s);
  return s;
}

Toggle& UiFactory::CreateToggle(Scene& scene, std::string name, Transform* parent, Vector2 size,
                                std::string label) {
  auto& root = CreateElement(scene, std::move(name), parent, size);
  GameObject& o = root.gameObject();
  Image& box = CreateImage(scene, "Background", &o.transform(), {size.y, size.y}, kPanel);
  Frame(box);
  auto& boxRt = *box.gameObject().GetComponent<RectTransform>();
  // Moves the box from the centre, where CreateImage leaves it, to an anchor at the middle of the
  // left edge.
  boxRt.Place({0, 0.5f}, {0, 0}, {size.y, size.y});
  Image& mark = CreateImage(scene, "Checkmark", &box.gameObject().transform(),
                            {size.y * 0.6f, size.y * 0.6f}, kAccent);
  auto& labelRt = Stretched(scene, "Label", &o.transform());
  // Narrowing by 1.3 heights and shifting by half of that moves only the left edge. At height 40
  // the label is 52 narrower and 26 further right, so it starts 52 in and still ends at the
  // toggle's right edge.
  labelRt.sizeDelta.x = -size.y * 1.3f;  // right of the box
  labelRt.anchoredPosition.x = size.y * 0.65f;
  auto& t = labelRt.gameObject().AddComponent<Text>();
  t.text = std::move(label);
  t.fontSize = size.y * 0.6f;
  t.alignment = TextAnchor::MiddleLeft;
  t.color = kTextColor;
  auto& tg = o.AddComponent<Toggle>();
  tg.targetGraphic = &box;
  Neon(tg);
  // The box shows the pointer states through targetGraphic, while the mark shows on or off through
  // graphic; keeping them separate stops one tint from overwriting the other.
  tg.graphic = &mark;
  return tg;
}

Dropdown& UiFactory::CreateDropdown(Scene& scene, std::string name, Transform* parent, Vector2 size,
                                    const std::vector<std::string>& options) {
  Image& bg = CreateImage(scene, std::move(name), parent, size, kPanel);
  GameObject& o = bg.gameObject();
  auto& labelRt = Stretched(scene, "Label", &o.transform(), {16, 0});
  // Takes the arrow's room from the right side only. At height 40 the width shrinks by 32 + 40 =
  // 72 and the centre moves 20 left, which leaves 16 free on the left and 56 on the right.
  labelRt.sizeDelta.x -= size.y;  // room for the arrow
  labelRt.anchoredPosition.x = -size.y * 0.5f;
  auto& caption = labelRt.gameObject().AddComponent<Text>();
  caption.fontSize = size.y * 0.5f;
  caption.alignment = TextAnchor::MiddleLeft;
  caption.color = kTextColor;
  // Option strings are shown as written, so a tag in one appears as plain characters.
  caption.richText = false;
  Image& arrow =
      CreateImage(scene, "Arrow", &o.transform(), {size.y * 0.4f, size.y * 0.25f}, kAccent);
  // Anchored to the middle of the right edge and moved in by 0.3 of the height, 12 units at height
  // 40, within the strip the label leaves free.
  arrow.gameObject().GetComponent<RectTransform>()->Place({1, 0.5f}, {-size.y * 0.3f, 0},
                                                          {size.y * 0.4f, size.y * 0.25f});
  Frame(bg);
  auto& d = o.AddComponent<Dropdown>();
  d.targetGraphic = &bg;
  Neon(d);
  d.listColor = Color(kAccent.r, kAccent.g, kAccent.b, 0.9f);  // the open list's frame
  d.itemColor = Color(0.04f, 0.07f, 0.16f, 1);
  d.selectedItemColor = Color(0.08f, 0.38f, 0.52f, 1);
  d.itemTextColor = kTextColor;
  d.captionText = &caption;
  // Comes last, when the caption and the colours are already set.
  d.AddOptions(options);
  return d;
}

InputField& UiFactory::CreateInputField(Scene& scene, std::string name, Transform* parent,
                                        Vector2 size, std::string placeholder) {
  Image& bg = CreateImage(scene, std::move(name), parent, size, kPanel);
  GameObject& o = bg.gameObject();
  // The placeholder and the text share inset, font size and alignment, so typed text starts where
  // the hint did; change them in both places.
  auto& phRt = Stretched(scene, "Placeholder", &o.transform(), {16, 0});
  auto& ph = phRt.gameObject().AddComponent<Text>();
  ph.text = std::move(placeholder);
  ph.fontSize = size.y * 0.5f;
  ph.alignment = TextAnchor::MiddleLeft;
  ph.color = kDim;
  auto& textRt = Stretched(scene, "Text", &o.transform(), {16, 0});
  auto& t = textRt.gameObject().AddComponent<Text>();
  t.fontSize = size.y * 0.5f;
  t.alignment = TextAnchor::MiddleLeft;
  t.color = kTextColor;
  // Keeps the entry on one line however long it grows, as the box has a fixed height.
  t.wordWrap = false;
  Frame(bg);
  auto& field = o.AddComponent<InputField>();
  field.targetGraphic = &bg;
  Neon(field);
  field.textComponent = &t;
  field.placeholder = &ph;
  return field;
}

}  // namespace platform

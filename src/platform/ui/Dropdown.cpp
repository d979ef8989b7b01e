/*
 * Keeps a chosen index into a list of texts and builds the pop-up that lets the player change it.
 * Clicks and submits both toggle between Show and Hide. Show creates two objects under the canvas
 * root, a screen-filling blocker and the list, whose buttons call back into this control. Those
 * objects are not children of the dropdown, so Hide has to remove them whenever it is disabled or
 * destroyed. SetValue is the one path that raises the change event.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

void Dropdown::Awake() {
  Selectable::Awake();
  value_ = Clamp(value_);
  RefreshShownValue();
}

int Dropdown::Clamp(int v) const {
  // The empty case comes first because std::clamp with an upper bound of -1 is undefined. With
  // three options, 7 becomes 2 and -4 becomes 0.
  return options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = Clamp(v);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  const int c = Clamp(v);
  // Compares the clamped index, so with three options and value 2, asking for 9 changes nothing
  // and raises nothing.
  if (options.empty() || c == value_) return;
  value_ = c;
  // The caption is updated before the event, so listeners already see the new state.
  RefreshShownValue();
  onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  // Clamps again because options is public and may have shrunk since value_ was set.
  captionText->text = options.empty() ? std::string() : options[Clamp(value_)].text;
}

bool Dropdown::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::PointerClick || Selectable::HandlesPointer(type);
}

void Dropdown::OnPointerClick(PointerEventData& /*data*/) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (isExpanded() || options.empty()) return;
  auto* self = gameObject().GetComponent<RectTransform>();
  Canvas* canvas = self ? self->canvas() : nullptr;
  if (!canvas) return;
  Scene& s = scene();
  Transform* root = &canvas->gameObject().transform();
  // The buttons made below belong to other objects, so their callbacks check this token before
  // they touch the dropdown.
  const LifeToken life = lifeToken();

  // Full-canvas catcher behind the list: a press anywhere else closes it.
  blocker_ = &s.CreateObject("Blocker", root);
  blocker_->AddComponent<RectTransform>().Stretch();
  blocker_->AddComponent<Image>().color = Color::clear();
  auto& close = blocker_->AddComponent<Button>();
  close.transition = Transition::None;
  close.onClick.AddListener([this, life] {
    if (life.alive()) Hide();
  });

  // The list under the dropdown, or above it when it would leave the canvas.
  const auto corners = self->GetWorldCorners();  // bl, tl, tr, br
  const float width = corners[3].x - corners[0].x;
  const float height = itemHeight * static_cast<float>(options.size());
  list_ = &s.CreateObject("Dropdown List", root);
  auto& lr = list_->AddComponent<RectTransform>();
  // Example: with the lower edge at y = 100 and three options of 64, the list needs 192. 100 - 192
  // is negative, so it grows upward from the top edge.
  const bool below = corners[0].y - height >= 0;
  lr.Place({0, 0}, below ? corners[0] : corners[1], {width, height});
  lr.pivot = below ? Vector2{0, 1} : Vector2{0, 0};
  list_->AddComponent<Image>().color = listColor;

  for (std::size_t i = 0; i < options.size(); ++i) {
    GameObject& item =
        s.CreateObject("Item " + std::to_string(i) + ": " + options[i].text, &list_->transform());
    auto& ir = item.AddComponent<RectTransform>();
    ir.anchorMin = {0, 1};
    ir.anchorMax = {1, 1};
    ir.pivot = {0.5f, 1};
    // Each item is inset by 2 above and below: at height 64, item 2 starts at -130 and is 60 tall,
    // leaving gaps of 4.
    ir.anchoredPosition = {0, -itemHeight * static_cast<float>(i) - 2};
    ir.sizeDelta = {-8, itemHeight - 4};
    auto& bg = item.AddComponent<Image>();
    bg.color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
    auto& b = item.AddComponent<Button>();
    const int index = static_cast<int>(i);
    b.onClick.AddListener([this, life, index] {
      if (!life.alive()) return;
      // Closes first, so a listener of the value change finds the list gone and may call Show
      // again.
      Hide();
      SetValue(index);
    });
    GameObject& label = s.CreateObject("Label", &item.transform());
    auto& lrt = label.AddComponent<RectTransform>();
    lrt.Stretch();
    lrt.sizeDelta = {-24, 0};
    auto& t = label.AddComponent<Text>();
    t.text = options[i].text;
    t.fontSize = itemFontSize;
    t.alignment = TextAnchor::MiddleLeft;
    t.color = itemTextColor;
    t.richText = false;
  }
}

void Dropdown::Hide() {
  // Clearing both pointers makes a repeated call harmless, as when OnDestroy follows OnDisable.
  for (GameObject** o : {&list_, &blocker_}) {
    if (!*o) continue;
    (*o)->SetActive(false);
    Destroy(**o);
    *o = nullptr;
  }
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() {
  Hide();
}

void Dropdown::OnSubmit() {
  if (!IsInteractable()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

}  // namespace platform

#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class GameObject;
class Text;

// A choice among text options. A click opens a list of the options over the canvas (with a
// blocker behind it that closes it); picking one sets the value. The value is an option index,
// clamped to the options; setting a different value (from the list or from code) raises
// onValueChanged once per listener, the same value raises nothing. The caption text shows the
// chosen option.
class Dropdown : public Selectable {
 public:
  struct OptionData {
    std::string text;
  };

  std::vector<OptionData> options;
  Text* captionText = nullptr;
  Event<int> onValueChanged;

  // The look of the open list, canvas units.
  float itemHeight = 64;
  float itemFontSize = 32;
  Color listColor{0.08f, 0.08f, 0.14f, 0.96f};
  Color itemColor{0.16f, 0.16f, 0.26f, 1};
  Color selectedItemColor{0.25f, 0.45f, 0.85f, 1};
  Color itemTextColor = Color::white();

  [[nodiscard]] int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  [[nodiscard]] bool isExpanded() const { return list_ != nullptr; }
  // The open list's object (its children are the items, in option order), or nullptr.
  [[nodiscard]] GameObject* listObject() const { return list_; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  [[nodiscard]] bool HandlesPointer(PointerEventType type) const override;
  void OnSubmit() override;

 protected:
  void OnPointerClick(PointerEventData& data) override;

 private:
  [[nodiscard]] int Clamp(int v) const;

  int value_ = 0;
  GameObject* list_ = nullptr;
  GameObject* blocker_ = nullptr;
};

}  // namespace platform

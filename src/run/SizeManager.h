#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace quorvel {

// The sizes of the on-screen stick and buttons: applies the stored scale factors on the first
// frame and steps them up or down from the settings screen's plus and minus buttons.
class SizeManager : public platform::Component {
 public:
  static constexpr float kSizeStep = 0.1f;
  static constexpr float kJoystickSmallest = 0.5f;
  static constexpr float kJoystickLargest = 1.4f;
  static constexpr float kButtonSmallest = 1.0f;
  static constexpr float kButtonLargest = 1.4f;

  // The on-screen stick, sized by "JoystickSize", and the text showing that size.
  std::vector<platform::Ref<platform::RectTransform>> gameplayButtonsTransform;
  platform::Ref<platform::Text> buttonSize;
  // The on-screen buttons, sized by "ButtonSize", and the text showing that size.
  std::vector<platform::Ref<platform::RectTransform>> ButtonsTransform;
  platform::Ref<platform::Text> buttonSizeText;

  // One step up (true) or down of the stick.
  void ButtonSize(bool increase);
  // One step up (true) or down of the buttons.
  void ButtonsSizeTwo(bool increase);

  void Start() override;

  // A size as the settings screen shows it: one decimal.
  [[nodiscard]] static std::string FormatSize(float size);

 private:
  static void Apply(std::string_view key,
                    std::vector<platform::Ref<platform::RectTransform>>& elements,
                    platform::Text& text);
  // Steps each element from its own scale, clamped to the range, and stores the last result.
  static void Step(std::string_view key,
                   std::vector<platform::Ref<platform::RectTransform>>& elements,
                   platform::Ref<platform::Text>& text, float delta, float smallest, float largest);
};

}  // namespace quorvel

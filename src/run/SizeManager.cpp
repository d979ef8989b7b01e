/*
 * Keeps two groups of on-screen controls at a user-chosen scale, each with its own preference key,
 * text and range. Start puts the stored factor on the elements; the two button handlers go through
 * Step, which changes scale, text and preference together. Step works from the elements' current
 * scale, so Start has to run first for steps to continue from the stored size.
 */
#include "run/SizeManager.h"

#include <cstdio>

#include "platform/core/Transform.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/PreferenceKeys.h"

namespace quorvel {

using platform::Preferences;

void SizeManager::ButtonSize(bool increase) {
  Step(PreferenceKeys::kJoystickSize, gameplayButtonsTransform, buttonSize,
       increase ? kSizeStep : -kSizeStep, kJoystickSmallest, kJoystickLargest);
}

void SizeManager::ButtonsSizeTwo(bool increase) {
  Step(PreferenceKeys::kButtonSize, ButtonsTransform, buttonSizeText,
       increase ? kSizeStep : -kSizeStep, kButtonSmallest, kButtonLargest);
}

void SizeManager::Start() {
  Apply(PreferenceKeys::kJoystickSize, gameplayButtonsTransform, *buttonSize);
  Apply(PreferenceKeys::kButtonSize, ButtonsTransform, *buttonSizeText);
}

std::string SizeManager::FormatSize(float size) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(size));
  return text;
}

void SizeManager::Apply(std::string_view key,
                        std::vector<platform::Ref<platform::RectTransform>>& elements,
                        platform::Text& text) {
  const float v = Preferences::GetFloat(key);
  for (auto& element : elements) {
    platform::Transform& t = element->transform();
    // Only x and y carry the size; z keeps the element's own value.
    t.SetLocalScale({v, v, t.localScale().z});
  }
  text.text = FormatSize(v);
}

void SizeManager::Step(std::string_view key,
                       std::vector<platform::Ref<platform::RectTransform>>& elements,
                       platform::Ref<platform::Text>& text, float delta, float smallest,
                       float largest) {
  // An empty list changes neither the text nor the preference, as both are written inside the
  // loop.
  for (auto& element : elements) {
    platform::Transform& t = element->transform();
    const platform::Vector3 scale = t.localScale();
    float x = scale.x + delta;
    float y = scale.y + delta;
    // Either axis passing a limit sets both to it: for the stick, 1.35 + 0.1 = 1.45 becomes 1.4,
    // and 0.55 - 0.1 = 0.45 becomes 0.5.
    if (x > largest || y > largest) {
      x = y = largest;
    } else if (x < smallest || y < smallest) {
      x = y = smallest;
    }
    text->text = FormatSize(x);
    t.SetLocalScale({x, y, scale.z});
    Preferences::SetFloat(key, x);
  }
}

}  // namespace quorvel

#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace quorvel {

// The control-settings tooltips: four groups of texts, one shown at a time for a moment (fade
// in, 2 s, fade out, on real time). Showing one, or an activation, hides all the others at once.
class TooltipManager : public platform::Component {
 public:
  static constexpr float kShowTime = 2.0f;
  static constexpr int kGroupCount = 4;

  float fadeDuration = 0;
  std::vector<platform::Text*> gamepadTurnTooltip;   // group 0
  std::vector<platform::Text*> joystickTurnTooltip;  // group 1
  std::vector<platform::Text*> joystickTypeTooltip;  // group 2
  std::vector<platform::Text*> controlTypeTooltip;   // group 3

  // Bound in the scene: shows the group fadeText; any other index only hides every tooltip.
  void FadeToolTip(int fadeText);

  void OnEnable() override;

 private:
  [[nodiscard]] std::array<std::vector<platform::Text*>*, kGroupCount> Groups();
  void SetToolTips();
  static void SetTooltipsToCero(const std::vector<platform::Text*>& textGroups);
  platform::Routine TextFaderRoutine(std::vector<platform::Text*> textGroups);
  static platform::Routine FadeText(platform::Text* text, float fadeDuration);
};

}  // namespace quorvel

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class CanvasGroup;
}  // namespace platform

namespace quorvel {

// The touch-controls help: its button shows the overlay for a moment (fade in, 2 s, fade out,
// on real time) and is locked meanwhile.
class HelpScript : public platform::Component {
 public:
  static constexpr float kShowTime = 2.0f;

  platform::Ref<platform::Button> helpButton;
  platform::Ref<platform::CanvasGroup> touchHelpGroup;
  float fadeDuration = 0;

  // Bound to the help button.
  void ShowHelp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine HelpRoutine(platform::Ref<platform::CanvasGroup> _canvas);
};

}  // namespace quorvel

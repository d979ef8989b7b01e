/*
 * Runs the overlay as one routine, with the button disabled from the click until the fade-out
 * ends.
 */
#include "menus/HelpScript.h"

#include "menus/AlphaFade.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace quorvel {

void HelpScript::OnEnable() {
  helpButton->interactable = true;
  touchHelpGroup->alpha = 0;
}

void HelpScript::OnDisable() {
  // A stopped routine does not reach its own unlock, so the button is released here; an alpha left
  // half-way is cleared by the next OnEnable.
  StopAllRoutines();
  helpButton->interactable = true;
}

void HelpScript::ShowHelp() {
  helpButton->interactable = false;
  StartRoutine(HelpRoutine(touchHelpGroup));
}

platform::Routine HelpScript::HelpRoutine(platform::Ref<platform::CanvasGroup> _canvas) {
  auto setAlpha = [_canvas](float a) { _canvas->alpha = a; };
  co_await AlphaFade(setAlpha, fadeDuration, FadeDirection::In, FadeClock::Real);
  co_await platform::RealSeconds{kShowTime};
  co_await AlphaFade(setAlpha, fadeDuration, FadeDirection::Out, FadeClock::Real);
  helpButton->interactable = true;
}

}  // namespace quorvel

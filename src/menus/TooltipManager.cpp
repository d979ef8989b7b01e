/*
 * FadeToolTip and an activation both go through SetToolTips, which stops running fades and hides
 * the texts; FadeToolTip then starts one routine per text of the chosen group. An empty entry in a
 * group throws instead of being skipped.
 */
#include "menus/TooltipManager.h"

#include "menus/AlphaFade.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace quorvel {

namespace {

platform::Text& Required(platform::Text* text) {
  if (!text) throw platform::MissingReference("TooltipManager: an empty tooltip entry");
  return *text;
}

}  // namespace

// The order here is the index FadeToolTip takes: 2 picks joystickTypeTooltip.
std::array<std::vector<platform::Text*>*, TooltipManager::kGroupCount> TooltipManager::Groups() {
  return {&gamepadTurnTooltip, &joystickTurnTooltip, &joystickTypeTooltip, &controlTypeTooltip};
}

void TooltipManager::OnEnable() {
  SetToolTips();
}

void TooltipManager::SetToolTips() {
  // The fades must stop before the alphas are zeroed, or a running one would write its own alpha
  // again afterwards.
  StopAllRoutines();
  for (std::vector<platform::Text*>* group : Groups()) SetTooltipsToCero(*group);
}

void TooltipManager::SetTooltipsToCero(const std::vector<platform::Text*>& textGroups) {
  for (platform::Text* text : textGroups) Required(text).SetAlpha(0);
}

void TooltipManager::FadeToolTip(int fadeText) {
  SetToolTips();
  if (fadeText < 0 || fadeText >= kGroupCount) return;
  StartRoutine(TextFaderRoutine(*Groups()[static_cast<std::size_t>(fadeText)]));
}

platform::Routine TooltipManager::TextFaderRoutine(std::vector<platform::Text*> textGroups) {
  // Each text gets its own routine, so the group fades together.
  for (platform::Text* text : textGroups) StartRoutine(FadeText(&Required(text), fadeDuration));
  co_await platform::NextFrame{};
}

platform::Routine TooltipManager::FadeText(platform::Text* text, float fadeDuration) {
  // The colour is read once; the fades replace its alpha and keep red, green and blue.
  const platform::Color read = text->color;
  auto setAlpha = [text, read](float a) {
    text->color = platform::Color(read.r, read.g, read.b, a);
  };
  co_await AlphaFade(setAlpha, fadeDuration, FadeDirection::In, FadeClock::Real);
  co_await platform::RealSeconds{kShowTime};
  co_await AlphaFade(setAlpha, fadeDuration, FadeDirection::Out, FadeClock::Real);
}

}  // namespace quorvel

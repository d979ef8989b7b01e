/*
 * Two components that refresh a group's alpha and a score text every late update, so neither needs
 * change events.
 */
#include "scenes/ScreenLooks.h"

#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/SaveManager.h"

namespace quorvel {

void LockedGroupLook::LateUpdate() {
  group->alpha = group->interactable ? 1.0f : lockedAlpha;
}

void BestScoreText::LateUpdate() {
  text->text = std::to_string(profile->GetBestScore());
}

}  // namespace quorvel

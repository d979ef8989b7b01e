/*
 * Covers the screen in Awake and fades in Start, so the curtain is already opaque when the fade
 * begins.
 */
#include "menus/MainMenuManager.h"

#include "menus/Curtain.h"
#include "platform/ui/Image.h"

namespace quorvel {

void MainMenuManager::Awake() {
  blackBackground->SetAlpha(1);
}

void MainMenuManager::Start() {
  StartRoutine(CurtainFade(blackBackground, fadeDuration, FadeDirection::Out, FadeClock::Scaled));
}

}  // namespace quorvel

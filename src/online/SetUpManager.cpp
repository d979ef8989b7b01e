/*
 * Runs two fades in a row, one step per frame: MenuRoutine takes the set-up screens out, switches
 * their root off and only then starts PlayRoutine for the menu.
 */
#include "online/SetUpManager.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace quorvel {

void SetUpManager::LauchMainMenuRoutine() {
  StartRoutine(MenuRoutine());
}

platform::Routine SetUpManager::MenuRoutine() {
  float elapsed = 0;
  while (elapsed < fadeDuration) {
    elapsed += platform::Time::deltaTime();
    for (platform::Ref<platform::CanvasGroup>& group : canvases) {
      group->interactable = false;
      // At 0.25 s of 1 s this gives 0.75; the clamp holds a last step past the end at 0.
      group->alpha = 1 - std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
    }
    co_await platform::NextFrame{};
  }
  canvasGroup->alpha = 0;
  setupCanvas->SetActive(false);
  StartRoutine(PlayRoutine());
}

platform::Routine SetUpManager::PlayRoutine() {
  menuCanvas->SetActive(true);
  float elapsed = 0;
  while (elapsed < fadeDuration) {
    elapsed += platform::Time::deltaTime();
    menuGroup->alpha = std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
    co_await platform::NextFrame{};
  }
  menuGroup->alpha = 1;
}

}  // namespace quorvel

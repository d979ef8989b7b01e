#include "online/CanvasFadeRoutine.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace quorvel {

namespace {

// The record's fields are taken by value, so the routine never reaches back into its holder.
platform::Routine Fade(platform::Ref<platform::CanvasGroup> group, float duration, float start,
                       float end) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += platform::Time::deltaTime();
    group->alpha = start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (end - start);
    co_await platform::NextFrame{};
  }
  group->alpha = end;
}

}  // namespace

platform::Routine CanvasFadeRoutine::CanvasRoutine(float start, float end) const {
  canvasGroup->alpha = 0;
  canvasGroup->interactable = true;
  canvases->SetActive(true);
  return Fade(canvasGroup, fadeDuration, start, end);
}

}  // namespace quorvel

#include "run/CanvasFader.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace quorvel {

namespace {

// Takes the record's fields by value, so the routine never reaches back into the list that
// holds the record. A fade out that a later fade of the same screen has overtaken leaves the
// screen's object on: otherwise a quick pause and resume would end with the display faded in
// on a switched-off object.
platform::Routine Fade(platform::Ref<platform::CanvasGroup> group,
                       platform::Ref<platform::GameObject> canvas, float duration, bool status,
                       std::shared_ptr<const std::uint64_t> started, std::uint64_t self) {
  const float start = group->alpha;
  const float end = status ? 1.0f : 0.0f;
  float elapsed = 0;
  group->interactable = status;
  if (start == 0.0f) canvas->SetActive(true);
  while (elapsed < duration) {
    elapsed += platform::Time::unscaledDeltaTime();
    group->alpha = start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (end - start);
    if (elapsed >= duration) break;
    co_await platform::NextFrame{};
  }
  if (end == 0.0f && *started == self) canvas->SetActive(false);
}

}  // namespace

platform::Routine CanvasFader::FadeRoutine(bool status) const {
  const std::uint64_t self = ++*started_;
  return Fade(canvasGroup, canvas, fadeDuration, status, started_, self);
}

}  // namespace quorvel

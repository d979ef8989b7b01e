#include "services/Sounds.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace quorvel {

namespace {
float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

// Each step adds the frame's scaled time before it writes the volume, so a paused game holds
// the volume where it is. Nothing cancels a fade: one started beside another runs to its own end.
platform::Routine Sounds::FadeInRoutine(platform::AudioSource* source) {
  const float duration = fadeDuration;
  const float target = source->volume();
  source->SetVolume(0);
  source->Play();
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += platform::Time::deltaTime();
    source->SetVolume(target * Clamp01(elapsed / duration));
    co_await platform::NextFrame{};
  }
  source->SetVolume(target);
}

platform::Routine Sounds::FadeOutRoutine(platform::AudioSource* source) {
  const float duration = fadeDuration;
  const float start = source->volume();
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += platform::Time::deltaTime();
    source->SetVolume(start + (0 - start) * Clamp01(elapsed / duration));
    co_await platform::NextFrame{};
  }
  source->SetVolume(0);
  source->Stop();
}

}  // namespace quorvel

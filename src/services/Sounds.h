#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace quorvel {

// One playable entry of a sound group: the clip and how its own audio source plays it. The
// source is made by the sound-group player at its creation.
struct Sounds {
  std::string clipName;
  std::shared_ptr<const platform::AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // 0.1..2
  bool loop = false;
  bool fadeIn = false;
  bool fadeOut = false;
  float fadeDuration = 0;  // seconds, for either fade
  platform::Ref<platform::AudioSource> source;

  // Starts the source silent and raises it, on scaled frame time, to the volume it had when the
  // fade began. The first step runs on the frame the fade starts.
  platform::Routine FadeInRoutine(platform::AudioSource* source);
  // Lowers the source from its current volume to 0 on scaled frame time, then stops it.
  platform::Routine FadeOutRoutine(platform::AudioSource* source);
};

}  // namespace quorvel

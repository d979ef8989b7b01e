#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "services/AudioAlchemist.h"
#include "services/Sounds.h"

namespace testsupport {

// A sound entry named `name` with a one-second tone, for test sound players.
inline quorvel::Sounds ToneEntry(std::string_view name) {
  static auto clip =
      std::make_shared<platform::AudioClip>("tone", 1, 48000, std::vector<float>(48000, 0.5f));
  quorvel::Sounds s;
  s.clipName = std::string(name);
  s.clip = clip;
  return s;
}

// The source of the registered sound player's first entry named `name`.
inline platform::AudioSource& SoundSource(std::string_view name) {
  for (auto& subject : quorvel::AudioAlchemist::Instance->soundSubjects)
    for (auto& entry : subject.sounds)
      if (entry.clipName == name) return *entry.source;
  throw std::runtime_error("no sound " + std::string(name));
}

inline bool SoundPlaying(std::string_view name) {
  return SoundSource(name).isPlaying();
}

// Stops every entry of the registered sound player.
inline void HushSounds() {
  for (auto& subject : quorvel::AudioAlchemist::Instance->soundSubjects)
    for (auto& entry : subject.sounds) entry.source->Stop();
}

}  // namespace testsupport

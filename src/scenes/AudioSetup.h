#pragma once

#include <vector>

#include "assets/SoundBank.h"
#include "services/SoundSubject.h"

namespace platform {
class Scene;
}

namespace quorvel {

class AudioAlchemist;

// The game's sound groups: every entry the code and the scene play by name, with its clip from
// the bank, volume and loop and fade settings. The music loops and fades in and out.
[[nodiscard]] std::vector<SoundSubject> StandardSoundSubjects(const SoundBank& bank);

// Adds the sound-group player object "AudioAlchemist" with the standard groups to the scene
// being built. The first one created survives every later load; the ones later loads build
// remove themselves.
AudioAlchemist& CreateAudioAlchemist(platform::Scene& scene,
                                     const SoundBank& bank = SoundBank::Get());

}  // namespace quorvel

#include "assets/SoundBank.h"

#include <utility>
#include <vector>

#include "assets/MusicComposer.h"
#include "assets/SoundNames.h"
#include "assets/SoundRecipes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"

namespace quorvel {

SoundBank::SoundBank() {
  // Nothing here waits for sound: every effect starts unmade and the game's worker makes them.
  // An effect played before the worker reached it is made then.
  for (std::string_view name : SoundRecipes::EffectNames()) {
    auto clip = platform::AudioClip::CreateDeferred(
        std::string(name), [name] { return SoundRecipes::MakeEffect(name); });
    clips_.emplace(std::string(name), clip);
    effects_.push_back(std::move(clip));
  }
  // The music is made as it plays: each voice that plays a track reads its own stream.
  for (std::string_view name : SoundNames::kMusic) {
    clips_.emplace(std::string(name),
                   platform::AudioClip::CreateStreamed(
                       std::string(name), 2, MusicComposer::kSampleRate,
                       MusicComposer::Frames(name), [name] { return MusicComposer::Open(name); }));
  }
}

void SoundBank::Start() {
  if (std::exchange(started_, true)) return;
  // One clip per job, so the worker's network traffic moves on between clips.
  for (const auto& clip : effects_)
    lane_.Post([this, clip] {
      if (!cancel_.load()) clip->Prepare();
    });
}

void SoundBank::Stop() {
  started_ = true;
  cancel_.store(true);
  lane_.Drop();
}

SoundBank::~SoundBank() {
  cancel_.store(true);
}

SoundBank& SoundBank::Get() {
  static SoundBank bank;
  return bank;
}

std::shared_ptr<const platform::AudioClip> SoundBank::Find(std::string_view name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

void SoundBank::WaitForEffects() {
  Start();
  lane_.Wait();
}

}  // namespace quorvel

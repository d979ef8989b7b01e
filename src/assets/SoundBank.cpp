#include "assets/SoundBank.h"

#include <utility>
#include <vector>

#include "assets/MusicComposer.h"
#include "assets/SoundNames.h"
#include "assets/SoundRecipes.h"
#include "platform/audio/AudioClip.h"

namespace quorvel {

SoundBank::SoundBank() {
  // Nothing here waits for sound: every clip starts unmade and the game's worker makes the
  // effects, then composes the music. An effect played before the worker reached it is made then.
  for (std::string_view name : SoundRecipes::EffectNames()) {
    auto clip = platform::AudioClip::CreateDeferred(
        std::string(name), [name] { return SoundRecipes::MakeEffect(name); });
    clips_.emplace(std::string(name), clip);
    effects_.push_back(std::move(clip));
  }
  for (std::string_view name : SoundNames::kMusic) {
    auto clip = platform::AudioClip::CreatePending(std::string(name), 2, MusicComposer::kSampleRate,
                                                   MusicComposer::Frames(name));
    clips_.emplace(std::string(name), clip);
    music_.push_back(std::move(clip));
  }
}

void SoundBank::Start() {
  if (std::exchange(started_, true)) return;
  // One clip per job, so the worker's network traffic moves on between clips.
  for (const auto& clip : effects_)
    lane_.Post([this, clip] {
      if (!cancel_.load()) clip->Prepare();
    });
  for (const auto& clip : music_)
    lane_.Post([this, clip] {
      if (!cancel_.load() && MusicComposer::Compose(clip->name(), clip->pendingData(), cancel_))
        clip->MarkReady();
    });
}

void SoundBank::Stop() {
  started_ = true;
  cancel_.store(true);  // a composition under way stops early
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

bool SoundBank::musicReady() const {
  for (std::string_view name : SoundNames::kMusic) {
    const auto clip = Find(name);
    if (!clip || !clip->ready()) return false;
  }
  return true;
}

void SoundBank::WaitForMusic() {
  Start();
  lane_.Wait();
}

}  // namespace quorvel

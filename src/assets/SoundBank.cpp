#include "assets/SoundBank.h"

#include <utility>
#include <vector>

#include "assets/MusicComposer.h"
#include "assets/SoundNames.h"
#include "assets/SoundRecipes.h"
#include "platform/audio/AudioClip.h"

namespace quorvel {

SoundBank::SoundBank() {
  // Nothing here waits for sound: every clip starts unmade and one worker makes the effects,
  // then composes the music. An effect played before the worker reached it is made then.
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
  worker_ = std::thread([this] {
    for (const auto& clip : effects_) {
      if (cancel_.load()) return;
      clip->Prepare();
    }
    for (const auto& clip : music_) {
      if (!MusicComposer::Compose(clip->name(), clip->pendingData(), cancel_)) return;
      clip->MarkReady();
    }
  });
}

SoundBank::~SoundBank() {
  cancel_.store(true);
  if (worker_.joinable()) worker_.join();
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
  if (worker_.joinable()) worker_.join();
}

}  // namespace quorvel

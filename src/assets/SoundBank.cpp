#include "assets/SoundBank.h"

#include <algorithm>
#include <span>
#include <vector>

#include "assets/MusicComposer.h"
#include "assets/SoundNames.h"
#include "assets/SoundRecipes.h"
#include "platform/audio/AudioClip.h"

namespace quorvel {

SoundBank::SoundBank() {
  // The effects are independent of each other: a few threads share them out, and the bank is
  // complete before the constructor returns.
  const std::span<const std::string_view> names = SoundRecipes::EffectNames();
  std::vector<std::shared_ptr<platform::AudioClip>> effects(names.size());
  std::atomic<std::size_t> next{0};
  const auto build = [&] {
    for (std::size_t i = next++; i < names.size(); i = next++)
      effects[i] = SoundRecipes::MakeEffect(names[i]);
  };
  const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1u;
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(build);
  build();
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < names.size(); ++i) clips_.emplace(std::string(names[i]), effects[i]);

  std::vector<std::shared_ptr<platform::AudioClip>> music;
  for (std::string_view name : SoundNames::kMusic) {
    auto clip = platform::AudioClip::CreatePending(std::string(name), 2, MusicComposer::kSampleRate,
                                                   MusicComposer::Frames(name));
    clips_.emplace(std::string(name), clip);
    music.push_back(std::move(clip));
  }
  worker_ = std::thread([this, music = std::move(music)] {
    for (const auto& clip : music) {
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
  if (worker_.joinable()) worker_.join();
}

}  // namespace quorvel

#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Worker.h"

namespace platform {
class AudioClip;
}

namespace quorvel {

// Every clip of the game by name: the effects synthesised once for the whole run on the game's
// worker, one job each, once the app starts the bank behind its first frame, so that the start
// never waits for sound (a clip that is played or read before the worker reached it is made
// there and then); the two music loops streamed, made as they play.
class SoundBank {
 public:
  SoundBank();
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The game's bank, built on first use (the app asks for it at start-up).
  [[nodiscard]] static SoundBank& Get();

  // Queues the work (once; later calls do nothing). Until then an effect is made only when it
  // is played or read.
  void Start();
  // Ends the work for good: what is queued is dropped and a clip being made is waited for, so
  // that nothing the worker does later waits behind the bank (the app at exit). Effects not made
  // yet are made when played.
  void Stop();
  // The clip of a sound name; nullptr for a name that has none.
  [[nodiscard]] std::shared_ptr<const platform::AudioClip> Find(std::string_view name) const;
  // Blocks until every effect is made (tests, tools).
  void WaitForEffects();

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::unordered_map<std::string, std::shared_ptr<platform::AudioClip>, Hash, std::equal_to<>>
      clips_;
  std::atomic<bool> cancel_{false};
  std::vector<std::shared_ptr<platform::AudioClip>> effects_;
  bool started_ = false;
  platform::Worker::Lane lane_;  // last: it goes first, waiting for a job that uses the rest
};

}  // namespace quorvel

#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {
class AudioClip;
}

namespace quorvel {

// Every clip of the game by name: the effects synthesised once for the whole run, on one worker
// thread that the app starts behind its first frame, so that the start never waits for sound (a
// clip that is played or read before the worker reached it is made there and then); the two
// music loops streamed, made as they play.
class SoundBank {
 public:
  SoundBank();
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The game's bank, built on first use (the app asks for it at start-up).
  [[nodiscard]] static SoundBank& Get();

  // Starts the worker (once; later calls do nothing). Until then an effect is made only when it
  // is played or read.
  void Start();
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
  std::thread worker_;
  bool started_ = false;
};

}  // namespace quorvel

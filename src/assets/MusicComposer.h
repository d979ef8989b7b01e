#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel {

// The two music loops ("Menu" and "Gameplay"), sequenced and synthesised from scratch: drums,
// bass, pads, arpeggios and a lead over chord progressions of sixteen bars, rendered with their
// echo tails wrapped onto the start so the loop is seamless.
class MusicComposer {
 public:
  static constexpr int kSampleRate = 48000;

  // True for the names of the two tracks.
  [[nodiscard]] static bool IsMusic(std::string_view name);
  // Length of one loop of the track in frames (0 for a name that is not music).
  [[nodiscard]] static std::size_t Frames(std::string_view name);
  // Renders one loop as interleaved 16-bit stereo into `out` (2 × Frames(name) samples). Gives
  // up and returns false as soon as `cancel` becomes true.
  static bool Compose(std::string_view name, std::span<std::int16_t> out,
                      const std::atomic<bool>& cancel);
};

}  // namespace quorvel

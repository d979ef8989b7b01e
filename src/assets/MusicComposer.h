#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace platform {
class AudioStream;
}

namespace quorvel {

// The two music loops ("Menu" and "Gameplay"), sequenced and synthesised from scratch: drums,
// bass, pads, arpeggios and a lead over chord progressions of sixteen bars, with their echo
// tails wrapped onto the start so the loop is seamless. The songs are made as they play: no
// loop is ever held whole.
class MusicComposer {
 public:
  static constexpr int kSampleRate = 48000;

  // True for the names of the two tracks.
  [[nodiscard]] static bool IsMusic(std::string_view name);
  // Length of one loop of the track in frames (0 for a name that is not music).
  [[nodiscard]] static std::size_t Frames(std::string_view name);
  // The track's loop as interleaved 16-bit stereo, made as it is read (nullptr for a name that
  // is not music).
  [[nodiscard]] static std::unique_ptr<platform::AudioStream> Open(std::string_view name);
  // Renders one loop whole into `out` (2 × Frames(name) samples) for tools and checks, working
  // its level and its wrapped tail out from a pass over the whole loop; gives the raw mix's
  // loudest sample in `loudest` if asked. False for a name that is not music or a short `out`.
  static bool Compose(std::string_view name, std::span<std::int16_t> out, float* loudest = nullptr);
};

}  // namespace quorvel

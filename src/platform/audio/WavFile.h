#pragma once

#include <string>

namespace platform {

class AudioClip;

// Writes clips as WAV files (16-bit PCM), for listening to and checking synthesised
// sounds with ordinary tools.
class WavFile {
 public:
  // False when the file cannot be written or the clip is not ready.
  static bool Write(const AudioClip& clip, const std::string& path);
};

}  // namespace platform

#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/audio/AudioClip.h"

namespace platform {

namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.write(b, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::string& path) {
  if (!clip.ready()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.frequency());
  const auto dataBytes = static_cast<std::uint32_t>(clip.data().size() * 4);
  out.write("RIFF", 4);
  Put32(out, 4 + (8 + 18) + (8 + 4) + (8 + dataBytes));
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  Put32(out, 18);
  Put16(out, 3);  // IEEE float
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * 4);
  Put16(out, static_cast<std::uint16_t>(channels * 4));
  Put16(out, 32);
  Put16(out, 0);
  out.write("fact", 4);
  Put32(out, 4);
  Put32(out, static_cast<std::uint32_t>(clip.samples()));
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float s : clip.data()) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof s);
    std::memcpy(&bits, &s, sizeof bits);
    Put32(out, bits);
  }
  return static_cast<bool>(out);
}

}  // namespace platform

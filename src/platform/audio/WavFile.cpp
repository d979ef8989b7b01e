/*
 * Writes a 44-byte header and then the clip's samples block by block. Numbers are split into bytes
 * low byte first, so the file comes out little-endian on any host. The sizes are worked out from
 * the clip before the first sample goes out, so the header is never returned to and patched.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <span>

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
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples() * channels * 2);
  out.write("RIFF", 4);
  // Counts everything after this field: 4 for the form name, 24 for the format chunk, 8 for the
  // data chunk's header and the data. 1000 bytes of samples give 1036.
  Put32(out, 4 + (8 + 16) + (8 + dataBytes));
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  Put32(out, 16);
  Put16(out, 1);  // integer PCM
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  clip.ForEachBlock([&out](std::span<const std::int16_t> block) {
    for (std::int16_t s : block) Put16(out, static_cast<std::uint16_t>(s));
  });
  return static_cast<bool>(out);
}

}  // namespace platform

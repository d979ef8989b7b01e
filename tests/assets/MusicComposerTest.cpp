#include "assets/MusicComposer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "assets/SoundNames.h"
#include "platform/audio/AudioStream.h"

using namespace quorvel;

namespace {

struct Sample {
  std::size_t frame;
  int left, right;
};

struct Track {
  std::string_view name;
  long long sumOfMagnitudes;  // over every sample of the loop
  std::vector<Sample> samples;
};

// The loops as they were composed in one song-long mix, before the song was built on a sliding
// window: the frames around the window's 8192-frame blocks, the wrapped-round tail (4 s) and the
// end. The sums of additions differ in order now, so a sample may round one step apart.
TEST(MusicComposer, LoopsKeepTheirSamplesToTheLastBit) {
  const std::vector<Track> tracks = {
      {SoundNames::kGameplay,
       10836367622,
       {{0, -1366, -1814},
        {1, 173, 601},
        {8191, -3912, -4587},
        {8192, -4423, -5562},
        {8193, -2798, -3097},
        {16384, 2987, 2999},
        {191999, 259, 59},
        {192000, 26, -363},
        {192001, 703, 525},
        {196607, 262, 532},
        {196608, 316, 593},
        {768000, -64, 231},
        {1527807, 1506, 1929},
        {1527808, 292, -229},
        {1535999, -1280, -1492}}},
      {SoundNames::kMenu,
       13907941538,
       {{0, -586, -1351},
        {1, -226, -832},
        {8191, 1838, 3398},
        {8192, 1130, 2376},
        {8193, 1973, 3908},
        {16384, 2948, 4247},
        {191999, 6165, 6306},
        {192000, 6242, 6450},
        {192001, 6315, 6595},
        {196607, -3711, -832},
        {196608, -4001, -1139},
        {960000, -733, -1679},
        {1911807, 2704, 4315},
        {1911808, 2738, 4390},
        {1919999, -777, -1602}}},
  };
  for (const Track& t : tracks) {
    SCOPED_TRACE(std::string(t.name));
    std::vector<std::int16_t> pcm(MusicComposer::Frames(t.name) * 2);
    ASSERT_TRUE(MusicComposer::Compose(t.name, pcm));
    for (const Sample& s : t.samples) {
      EXPECT_NEAR(pcm[2 * s.frame], s.left, 1) << "frame " << s.frame;
      EXPECT_NEAR(pcm[2 * s.frame + 1], s.right, 1) << "frame " << s.frame;
    }
    long long sum = 0;
    for (std::int16_t v : pcm) sum += std::abs(v);
    // A step of rounding here and there, never a shifted or lost stretch.
    EXPECT_NEAR(static_cast<double>(sum), static_cast<double>(t.sumOfMagnitudes), 2000.0);
  }
}

// FNV-1a over the samples' bytes, low byte first.
std::uint64_t Digest(std::span<const std::int16_t> samples) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::int16_t v : samples) {
    const auto u = static_cast<std::uint16_t>(v);
    for (int shift : {0, 8}) {
      h ^= (u >> shift) & 0xffu;
      h *= 1099511628211ull;
    }
  }
  return h;
}

// The loops as the mixer reads them, in blocks of odd sizes, are the loops as they were composed
// whole before the music streamed (the digests of those), bit for bit; after the last frame the
// first comes round again, and a jump lands where it should.
TEST(MusicComposer, StreamedLoopsAreTheLoopsComposedWhole) {
  const struct {
    std::string_view name;
    std::uint64_t digest;
  } tracks[] = {{SoundNames::kGameplay, 0x59832c840372aed8ull},
                {SoundNames::kMenu, 0xeea8653de8adab9cull}};
  for (const auto& t : tracks) {
    SCOPED_TRACE(std::string(t.name));
    const std::size_t frames = MusicComposer::Frames(t.name);
    constexpr std::size_t kAfter = 3000;
    std::vector<std::int16_t> pcm((frames + kAfter) * 2);
    const auto stream = MusicComposer::Open(t.name);
    ASSERT_NE(stream, nullptr);
    int slices = 0;
    while (!stream->Prepare()) ++slices;
    EXPECT_GT(slices, 10) << "the work before the first frame comes in slices";
    static constexpr std::size_t kBlocks[] = {512, 1, 1023, 4097, 333, 2048};
    for (std::size_t at = 0, b = 0; at < frames + kAfter; ++b) {
      const std::size_t n = std::min(kBlocks[b % std::size(kBlocks)], frames + kAfter - at);
      stream->Read(pcm.data() + 2 * at, n);
      at += n;
    }
    EXPECT_EQ(Digest({pcm.data(), frames * 2}), t.digest);
    EXPECT_TRUE(
        std::equal(pcm.begin() + static_cast<std::ptrdiff_t>(frames * 2), pcm.end(), pcm.begin()))
        << "round the loop";

    // Back to a frame near the end, then round the loop point again.
    std::vector<std::int16_t> again(kAfter * 2);
    stream->Seek(frames - kAfter / 2);
    stream->Read(again.data(), kAfter);
    EXPECT_TRUE(std::equal(again.begin(), again.end(),
                           pcm.begin() + static_cast<std::ptrdiff_t>((frames - kAfter / 2) * 2)));
  }
}

// A name that is not music has no stream; a buffer too short or a name that is not music is
// refused.
TEST(MusicComposer, RefusesBadRequests) {
  std::vector<std::int16_t> pcm(MusicComposer::Frames(SoundNames::kMenu) * 2);
  EXPECT_EQ(MusicComposer::Open("Not Music"), nullptr);
  EXPECT_FALSE(MusicComposer::Compose("Not Music", pcm));
  EXPECT_FALSE(MusicComposer::Compose(SoundNames::kMenu, {pcm.data(), pcm.size() - 2}));
}

}  // namespace

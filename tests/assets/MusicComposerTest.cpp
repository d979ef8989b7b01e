#include "assets/MusicComposer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/SoundNames.h"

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
    const std::atomic<bool> cancel{false};
    ASSERT_TRUE(MusicComposer::Compose(t.name, pcm, cancel));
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

// A composer told to stop gives up with false; a buffer too short or a name that is not music
// is refused.
TEST(MusicComposer, RefusesBadRequestsAndStopsWhenCancelled) {
  std::vector<std::int16_t> pcm(MusicComposer::Frames(SoundNames::kMenu) * 2);
  const std::atomic<bool> stop{true}, go{false};
  EXPECT_FALSE(MusicComposer::Compose(SoundNames::kMenu, pcm, stop));
  EXPECT_FALSE(MusicComposer::Compose("Not Music", pcm, go));
  EXPECT_FALSE(MusicComposer::Compose(SoundNames::kMenu, {pcm.data(), pcm.size() - 2}, go));
}

}  // namespace

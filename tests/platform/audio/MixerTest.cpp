#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// Clips hold 16-bit samples: values that are not a multiple of this come back this close.
constexpr float kPcmStep = 1.0f / 32768.0f;

// A mono clip holding `value` in every frame.
std::shared_ptr<const AudioClip> Constant(float value, std::size_t frames, int rate = 1000) {
  return std::make_shared<AudioClip>("constant", 1, rate, std::vector<float>(frames, value));
}

// A mono clip whose frame i holds i / 100.
std::shared_ptr<const AudioClip> Ramp(std::size_t frames, int rate = 1000) {
  std::vector<float> s(frames);
  for (std::size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / 100.0f;
  return std::make_shared<AudioClip>("ramp", 1, rate, std::move(s));
}

// A null mixer at 1000 frames per second, so frame counts read as milliseconds.
class MixerTest : public ::testing::Test {
 protected:
  Mixer mixer{1000};

  Mixer::VoiceId Voice(std::shared_ptr<const AudioClip> clip, float volume = 1.0f,
                       bool loop = false, float pitch = 1.0f) {
    const Mixer::VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, std::move(clip));
    mixer.SetVolume(v, volume);
    mixer.SetLoop(v, loop);
    mixer.SetPitch(v, pitch);
    return v;
  }

  // Pulls `frames` frames and returns them interleaved.
  std::vector<float> Pull(std::size_t frames) {
    std::vector<float> out(frames * 2, -7.0f);
    mixer.Mix(out);
    return out;
  }
};

TEST_F(MixerTest, SumsVoicesAtTheirVolumesAndKeepsStereoApart) {
  const auto a = Voice(Constant(0.25f, 100));
  const auto b = Voice(Constant(0.5f, 100), 0.5f);
  std::vector<float> stereo = {0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f};
  const auto c = Voice(std::make_shared<AudioClip>("stereo", 2, 1000, stereo));
  mixer.Play(a);
  mixer.Play(b);
  mixer.Play(c);
  const std::vector<float> out = Pull(4);
  for (int f = 0; f < 4; ++f) {
    EXPECT_NEAR(out[2 * f], 0.25f + 0.25f + 0.2f, kPcmStep) << f;
    EXPECT_NEAR(out[2 * f + 1], 0.25f + 0.25f - 0.4f, kPcmStep) << f;
  }
  EXPECT_EQ(mixer.playingCount(), 2) << "the 4-frame stereo clip has ended";
}

TEST_F(MixerTest, SilentWhenNothingPlaysAndClampsLoudSums) {
  for (float s : Pull(8)) EXPECT_EQ(s, 0.0f);
  mixer.Play(Voice(Constant(0.8f, 100)));
  mixer.Play(Voice(Constant(0.8f, 100)));
  for (float s : Pull(8)) EXPECT_EQ(s, 1.0f);
}

TEST_F(MixerTest, AClipEndsAndRewindsUnlessItLoops) {
  const auto once = Voice(Constant(0.5f, 100));
  const auto looped = Voice(Constant(0.25f, 100), 1.0f, true);
  mixer.Play(once);
  mixer.Play(looped);
  const std::vector<float> out = Pull(250);
  EXPECT_FLOAT_EQ(out[2 * 99], 0.75f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.25f) << "the single shot is over after 100 frames";
  EXPECT_FLOAT_EQ(out[2 * 249], 0.25f);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_DOUBLE_EQ(mixer.Time(once), 0.0);
  EXPECT_TRUE(mixer.IsPlaying(looped));
  EXPECT_NEAR(mixer.Time(looped), 0.050, 1e-9);
}

// Pitch is a playback rate: it and the clip's own rate set how long a clip lasts.
TEST_F(MixerTest, PitchAndClipRateSetTheDuration) {
  struct Case {
    float pitch;
    int clipRate;
    std::size_t framesPlayed;  // output frames until a 100-frame clip ends
  };
  for (const Case c : {Case{1.0f, 1000, 100}, Case{2.0f, 1000, 50}, Case{0.5f, 1000, 200},
                       Case{1.0f, 2000, 50}, Case{0.5f, 2000, 100}, Case{1.25f, 1000, 80}}) {
    Mixer m(1000);
    const auto v = m.CreateVoice();
    m.SetClip(v, Constant(0.5f, 100, c.clipRate));
    m.SetPitch(v, c.pitch);
    m.Play(v);
    std::vector<float> out((c.framesPlayed + 10) * 2);
    m.Mix(out);
    EXPECT_GT(out[2 * (c.framesPlayed - 1)], 0.0f) << c.pitch << " @" << c.clipRate;
    EXPECT_EQ(out[2 * c.framesPlayed], 0.0f) << c.pitch << " @" << c.clipRate;
    EXPECT_FALSE(m.IsPlaying(v));
  }
}

TEST_F(MixerTest, SlowPlaybackInterpolatesBetweenFrames) {
  const auto v = Voice(Ramp(10), 1.0f, false, 0.5f);
  mixer.Play(v);
  const std::vector<float> out = Pull(6);
  const float expected[] = {0.0f, 0.005f, 0.01f, 0.015f, 0.02f, 0.025f};
  for (int f = 0; f < 6; ++f) EXPECT_NEAR(out[2 * f], expected[f], kPcmStep) << f;
}

TEST_F(MixerTest, BrokenPitchHoldsTheVoiceInsteadOfReadingOutside) {
  for (float pitch : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    const auto v = Voice(Ramp(10), 1.0f, false, pitch);
    mixer.Play(v);
    for (float s : Pull(20)) EXPECT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_DOUBLE_EQ(mixer.Time(v), 0.0);
    mixer.DestroyVoice(v);
  }
}

TEST_F(MixerTest, StopSilencesAndPlayRestartsFromTheBeginning) {
  const auto v = Voice(Ramp(100));
  mixer.Play(v);
  Pull(30);
  mixer.Stop(v);
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_DOUBLE_EQ(mixer.Time(v), 0.0);
  for (float s : Pull(5)) EXPECT_EQ(s, 0.0f);
  mixer.Play(v);
  Pull(10);
  mixer.Play(v);  // playing again restarts
  EXPECT_NEAR(Pull(1)[0], 0.0f, 1e-6f);
}

TEST_F(MixerTest, PauseHoldsThePosition) {
  const auto v = Voice(Ramp(100));
  mixer.Play(v);
  Pull(20);
  mixer.Pause(v);
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_TRUE(mixer.IsPaused(v));
  for (float s : Pull(10)) EXPECT_EQ(s, 0.0f);
  mixer.UnPause(v);
  EXPECT_NEAR(Pull(1)[0], 0.20f, kPcmStep);
}

// A volume change glides across the next block instead of stepping (no zipper clicks).
TEST_F(MixerTest, VolumeChangesGlideOverOneBlock) {
  const auto v = Voice(Constant(1.0f, 1000), 0.0f);
  mixer.Play(v);
  Pull(4);
  mixer.SetVolume(v, 1.0f);
  const std::vector<float> glide = Pull(4);
  EXPECT_NEAR(glide[0], 0.25f, kPcmStep);
  EXPECT_NEAR(glide[2], 0.5f, kPcmStep);
  EXPECT_NEAR(glide[6], 1.0f, kPcmStep);
  EXPECT_NEAR(Pull(1)[0], 1.0f, kPcmStep);
}

TEST_F(MixerTest, NullMixerFollowsItsClock) {
  double now = 10.0;
  mixer.SetClock([&] { return now; });
  const auto once = Voice(Constant(0.5f, 200));  // 0.2 s
  const auto looped = Voice(Constant(0.5f, 200), 1.0f, true);
  mixer.Play(once);
  mixer.Play(looped);
  now = 10.125;
  EXPECT_TRUE(mixer.IsPlaying(once));
  EXPECT_NEAR(mixer.Time(once), 0.125, 1e-9);
  mixer.SetPitch(once, 2.0f);  // the rest plays twice as fast: 0.075 s left become 0.0375 s
  now = 10.160;
  EXPECT_TRUE(mixer.IsPlaying(once));
  now = 10.165;
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(looped));
  EXPECT_NEAR(mixer.Time(looped), 0.165, 1e-9);
  now = 10.5;
  EXPECT_NEAR(mixer.Time(looped), 0.1, 1e-9);
  now = 0.0;  // a clock reset is the new present, not a jump back
  EXPECT_NEAR(mixer.Time(looped), 0.1, 1e-9);
  mixer.Advance(0.05);
  EXPECT_NEAR(mixer.Time(looped), 0.15, 1e-9);
}

TEST_F(MixerTest, PendingClipPlaysSilentlyWithTimeRunningUntilReady) {
  auto pending = AudioClip::CreatePending("later", 1, 1000, 100);
  const auto v = Voice(pending);
  mixer.Play(v);
  for (float s : Pull(10)) EXPECT_EQ(s, 0.0f);
  EXPECT_NEAR(mixer.Time(v), 0.010, 1e-9);
  for (std::int16_t& s : pending->pendingData()) s = AudioClip::ToPcm(0.5f);
  pending->MarkReady();
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.5f);
}

// A deferred clip is made once, by whoever needs it first: the worker ahead of time, or Play()
// when the worker has not got there yet, so it never plays as silence.
TEST_F(MixerTest, DeferredClipIsMadeOnceWhenFirstNeeded) {
  std::atomic<int> made{0};
  auto deferred = AudioClip::CreateDeferred("later", [&made] {
    ++made;
    return std::make_shared<AudioClip>("recipe", 1, 1000, std::vector<float>(50, 0.25f));
  });
  const auto v = Voice(deferred);
  EXPECT_EQ(made.load(), 0) << "setting a clip does not make it";
  EXPECT_FALSE(deferred->ready());
  std::thread worker([&] { deferred->Prepare(); });
  mixer.Play(v);
  worker.join();
  EXPECT_EQ(made.load(), 1);
  EXPECT_TRUE(deferred->ready());
  EXPECT_EQ(deferred->name(), "later");
  EXPECT_EQ(deferred->samples(), 50u);
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.25f);

  // A recipe that gives nothing leaves an empty clip that plays nothing.
  auto empty = AudioClip::CreateDeferred("none", [] { return nullptr; });
  EXPECT_EQ(empty->samples(), 0u);
  EXPECT_TRUE(empty->ready());
  EXPECT_FLOAT_EQ(empty->Peak(), 0.0f);
}

// A mono loop whose frame i holds i / 1000, made as it is read; it is ready after `slices`
// calls of Prepare.
class RampStream : public AudioStream {
 public:
  RampStream(std::size_t length, int slices) : length_(length), slices_(slices) {}
  void Read(std::int16_t* out, std::size_t frames) override {
    for (std::size_t f = 0; f < frames; ++f, at_ = (at_ + 1) % length_)
      out[f] = AudioClip::ToPcm(static_cast<float>(at_) / 1000.0f);
  }
  void Seek(std::size_t frame) override { at_ = frame; }
  bool Prepare() override { return ++prepared_ >= slices_; }

 private:
  std::size_t length_, at_ = 0;
  int slices_, prepared_ = 0;
};

std::shared_ptr<const AudioClip> StreamedRamp(std::size_t frames, int slices = 0) {
  return AudioClip::CreateStreamed("streamed", 1, 1000, frames, [frames, slices] {
    return std::make_unique<RampStream>(frames, slices);
  });
}

// The same script played from the samples held and from a stream: every block comes out the
// same, round the loop, after jumps back and ahead, a pause and a restart, at any pitch.
TEST(MixerStream, AStreamedClipPlaysLikeItsSamplesHeld) {
  constexpr std::size_t kFrames = 300;
  std::vector<float> ramp(kFrames);
  for (std::size_t i = 0; i < kFrames; ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
  const auto held = std::make_shared<AudioClip>("held", 1, 1000, ramp);
  for (const float pitch : {1.0f, 0.5f, 1.7f, 3.0f}) {
    for (const bool loop : {true, false}) {
      SCOPED_TRACE(testing::Message() << "pitch " << pitch << (loop ? " looped" : ""));
      std::vector<std::vector<float>> out[2];
      for (int k = 0; k < 2; ++k) {
        Mixer mixer(1000);
        const Mixer::VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, k == 0 ? held : StreamedRamp(kFrames));
        mixer.SetPitch(v, pitch);
        mixer.SetLoop(v, loop);
        const auto pull = [&](std::size_t frames) {
          out[k].emplace_back(frames * 2);
          mixer.Mix(out[k].back());
        };
        mixer.Play(v);
        pull(128);
        pull(250);  // round the loop's end
        mixer.SetTime(v, 0.05);
        pull(33);
        mixer.SetTime(v, 0.2);
        pull(64);
        mixer.Pause(v);
        pull(10);
        mixer.UnPause(v);
        pull(500);
        mixer.Play(v);
        pull(77);
      }
      ASSERT_EQ(out[0].size(), out[1].size());
      for (std::size_t b = 0; b < out[0].size(); ++b)
        EXPECT_EQ(out[0][b], out[1][b]) << "block " << b;
    }
  }
}

// A stream that has work to do before its first frame does it a slice per block, whether it
// plays or not; until it is done it plays as silence with time running on.
TEST_F(MixerTest, AStreamPlaysSilentlyWithTimeRunningUntilPrepared) {
  const auto v = Voice(StreamedRamp(300, 3));
  mixer.Play(v);
  for (int block = 0; block < 2; ++block)
    for (float s : Pull(10)) EXPECT_EQ(s, 0.0f);
  EXPECT_NEAR(mixer.Time(v), 0.020, 1e-9);
  EXPECT_NEAR(Pull(1)[0], 0.020f, kPcmStep);

  mixer.Stop(v);

  const auto idle = Voice(StreamedRamp(300, 3));
  for (int block = 0; block < 3; ++block) Pull(1);
  mixer.Play(idle);
  EXPECT_NEAR(Pull(2)[2], 0.001f, kPcmStep) << "prepared before it was played";
}

// A streamed clip holds no samples but reads like one that does.
TEST(AudioClipStream, AStreamedClipIsReadThroughForItsLevels) {
  const auto clip = StreamedRamp(500);
  EXPECT_TRUE(clip->streamed());
  EXPECT_TRUE(clip->ready());
  EXPECT_TRUE(clip->data().empty());
  EXPECT_EQ(clip->samples(), 500u);
  EXPECT_NEAR(clip->Peak(), 0.499f, kPcmStep);
  EXPECT_NEAR(clip->Rms(), 0.2882f, 1e-3f);
  EXPECT_FALSE(Constant(0.5f, 10)->streamed());
  EXPECT_EQ(Constant(0.5f, 10)->OpenStream(), nullptr);
}

TEST_F(MixerTest, VoicesReleaseTheirClipsAndSlotsAreReused) {
  auto clip = Constant(0.5f, 10);
  const auto v = Voice(clip);
  mixer.Play(v);
  EXPECT_EQ(clip.use_count(), 2);
  mixer.SetClip(v, Constant(0.1f, 10));
  EXPECT_EQ(clip.use_count(), 1);
  EXPECT_FALSE(mixer.IsPlaying(v)) << "a new clip stops the voice";
  mixer.DestroyVoice(v);
  EXPECT_EQ(mixer.voiceCount(), 0);
  mixer.Play(v);  // a dead handle does nothing
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_EQ(mixer.CreateVoice(), v);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(MixerDevice, NoDeviceWarnsOnceAndLeavesANullMixerThatStillKeepsState) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Log::Clear();
  std::unique_ptr<Mixer> mixer = Mixer::Open();
  ASSERT_NE(mixer, nullptr);
  EXPECT_FALSE(mixer->hasDevice());
  EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 1);
  EXPECT_EQ(Log::CountContaining("the game runs silent"), 1);
  const auto v = mixer->CreateVoice();
  mixer->SetClip(v, Constant(0.5f, 48000, 48000));
  mixer->Play(v);
  mixer->Advance(0.5);
  EXPECT_TRUE(mixer->IsPlaying(v));
  EXPECT_NEAR(mixer->Time(v), 0.5, 1e-9);
}

// The SDL path, on SDL's dummy driver: the device opens and voices are driven under its lock.
TEST(MixerDevice, OpensTheDummyDevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::unique_ptr<Mixer> mixer = Mixer::Open();
  ASSERT_TRUE(mixer->hasDevice());
  EXPECT_GT(mixer->frequency(), 0);
  const auto v = mixer->CreateVoice();
  mixer->SetClip(v, Constant(0.5f, 48000 * 600, 48000));  // ten minutes: cannot end meanwhile
  mixer->Play(v);
  EXPECT_TRUE(mixer->IsPlaying(v));
  mixer->Stop(v);
  EXPECT_FALSE(mixer->IsPlaying(v));
}

// Opened in the background, the mixer is usable at once as a null one; the device, once there,
// takes the voices over where they were. With no device it warns once and stays a null mixer.
TEST(MixerDevice, OpensInTheBackgroundAndCarriesVoicesOver) {
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    ScopedEnv env("SDL_AUDIODRIVER", driver);
    Log::Clear();
    std::unique_ptr<Mixer> mixer = Mixer::OpenInBackground();
    const auto v = mixer->CreateVoice();
    mixer->SetClip(v, Constant(0.5f, 48000 * 600, 48000));  // ten minutes: cannot end meanwhile
    mixer->Play(v);
    mixer->SetTime(v, 5.0);
    const bool opened = mixer->WaitForDevice();
    EXPECT_EQ(opened, std::string(driver) == "dummy");
    EXPECT_EQ(mixer->hasDevice(), opened);
    EXPECT_EQ(Log::CountContaining("the game runs silent"), opened ? 0 : 1);
    EXPECT_TRUE(mixer->IsPlaying(v));
    EXPECT_GE(mixer->Time(v), 5.0 - 1e-9) << "the position is kept";
    EXPECT_LT(mixer->Time(v), 60.0);
    mixer->Poll();  // nothing more to take on
    EXPECT_EQ(Log::CountContaining("the game runs silent"), opened ? 0 : 1);
  }
}

}  // namespace

// Float samples become 16-bit ones: rounded, clipped at full scale, a broken one silent.
TEST(AudioClipPcm, FloatSamplesRoundAndClip) {
  struct Case {
    float in;
    std::int16_t out;
  };
  for (const Case& c :
       {Case{0.0f, 0}, Case{0.5f, 16384}, Case{-0.5f, -16384}, Case{1.0f / 65536.0f * 1.01f, 1},
        Case{1.0f, 32767}, Case{3.0f, 32767}, Case{-1.0f, -32768}, Case{-3.0f, -32768},
        Case{std::numeric_limits<float>::infinity(), 32767},
        Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    EXPECT_EQ(AudioClip::ToPcm(c.in), c.out) << c.in;
  }
  const AudioClip clip("two", 2, 1000, std::vector<float>{0.25f, -1.0f, 2.0f});
  EXPECT_EQ(clip.samples(), 1u) << "a partial last frame is dropped";
  EXPECT_FLOAT_EQ(AudioClip::ToFloat(clip.data()[0]), 0.25f);
  EXPECT_FLOAT_EQ(clip.Peak(), 1.0f);
}

/*
 * Tests the source component through a mixer that has no device and follows the game clock, so
 * stepping frames moves playback by exact amounts. The fixture installs its mixer globally before
 * it adds the source. Tests then step frames to check time and state, or pull single blocks
 * through Output to check loudness.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A quarter-second mono clip holding 0.5 in every frame.
std::shared_ptr<const AudioClip> QuarterSecond() {
  // 12000 frames at 48000 per second make 0.25 s.
  return std::make_shared<AudioClip>("quarter", 1, 48000, std::vector<float>(12000, 0.5f));
}

// The engine with a null mixer of its own that follows the game clock, and one source.
class AudioSourceTest : public testsupport::EngineFixture {
 protected:
  AudioSourceTest() {
    mixer.FollowGameClock();
    Mixer::Install(&mixer);
    object = &scene->CreateObject("Speaker");
    source = &object->AddComponent<AudioSource>();
    source->SetClip(QuarterSecond());
  }
  // The mixer is a member and is destroyed before the base class, so the global pointer is cleared
  // here first.
  ~AudioSourceTest() override { Mixer::Install(nullptr); }

  // The left channel of one pulled frame.
  float Output() {
    std::vector<float> frame(2);
    mixer.Mix(frame);
    return frame[0];
  }

  Mixer mixer;
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

// Frames are 1/64 s: a quarter-second clip lasts 16 of them at pitch 1.
TEST_F(AudioSourceTest, PlaysUntilTheClipWouldHaveEndedOnTheGameClock) {
  struct Case {
    float pitch;
    bool loop;
    int framesPlaying;  // the source still plays after this many frames, and stops after one more
  };
  // At pitch 2 the 0.25 s clip lasts 0.125 s, or 8 frames: after 7 it still plays, at 7 / 64 * 2 =
  // 0.21875 s into the clip, and the eighth ends it. At pitch 0.5 it lasts 32 frames.
  for (const Case c : {Case{1.0f, false, 15}, Case{2.0f, false, 7}, Case{0.5f, false, 31}}) {
    source->SetPitch(c.pitch);
    source->SetLoop(c.loop);
    source->Play();
    Step(c.framesPlaying);
    EXPECT_TRUE(source->isPlaying()) << c.pitch;
    EXPECT_FLOAT_EQ(source->time(), c.framesPlaying / 64.0f * c.pitch) << c.pitch;
    Step();
    EXPECT_FALSE(source->isPlaying()) << c.pitch;
    EXPECT_EQ(source->time(), 0.0f) << c.pitch;
  }
  source->SetPitch(1.0f);
  source->SetLoop(true);
  source->Play();
  // 40 frames are two rounds of 16 and 8 more, so the position is 8 / 64 s.
  Step(40);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 8 / 64.0f);
}

TEST_F(AudioSourceTest, KeepsPlayingWhileTheGameIsPaused) {
  // With the scale at 0 scaled time stands still, so the 8 frames that bring the position to 0.125
  // s show that playback runs on unscaled time. The next 8 reach the clip's end.
  Time::SetTimeScale(0.0f);
  source->Play();
  Step(8);
  EXPECT_FLOAT_EQ(source->time(), 0.125f);
  Step(8);
  EXPECT_FALSE(source->isPlaying());
  Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, SwitchingOffOrDeactivatingStopsAndPlayOnAwakeRestarts) {
  source->Play();
  Step(4);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying()) << "without playOnAwake it stays silent";

  source->playOnAwake = true;
  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying()) << "an inactive source does not play";
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheScene) {
  engine.RegisterScene("Loud", [](Scene& s) {
    auto& a = s.CreateObject("A").AddComponent<AudioSource>();
    a.SetClip(QuarterSecond());
    a.playOnAwake = true;
    auto& b = s.CreateObject("B").AddComponent<AudioSource>();
    b.SetClip(QuarterSecond());
  });
  engine.LoadSceneNow("Loud");
  source = nullptr;  // went with the old scene
  EXPECT_TRUE(engine.activeScene()->Find("A")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(engine.activeScene()->Find("B")->GetComponent<AudioSource>()->isPlaying());
  // A and B hold a voice each, though only A plays.
  EXPECT_EQ(mixer.voiceCount(), 2) << "the old scene's source gave its voice back";
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsAndFreesTheVoice) {
  source->SetLoop(true);
  source->Play();
  EXPECT_EQ(mixer.playingCount(), 1);
  Destroy(*object);
  Step();
  EXPECT_EQ(mixer.playingCount(), 0);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumeIsKeptAsSetButMixedWithinRangeAndMuteSilencesOnly) {
  // The getter returns 1.5 but the mix uses 1, which leaves the clip's 0.5 as it is. At volume 0.5
  // the output is 0.5 * 0.5 = 0.25.
  source->SetVolume(1.5f);
  source->Play();
  EXPECT_EQ(source->volume(), 1.5f);
  EXPECT_FLOAT_EQ(Output(), 0.5f);
  source->SetVolume(0.5f);
  Output();  // the change glides over one block
  EXPECT_FLOAT_EQ(Output(), 0.25f);
  source->SetMute(true);
  // Muting glides like a volume change, so the first block is thrown away and the second has to be
  // silent.
  Output();
  EXPECT_EQ(Output(), 0.0f);
  EXPECT_TRUE(source->isPlaying());
  source->SetMute(false);
  Output();
  EXPECT_FLOAT_EQ(Output(), 0.25f);
}

TEST_F(AudioSourceTest, NothingToPlayWithoutAClipAndANewClipStops) {
  source->Play();
  // The fixture has already set a clip, so the source was playing until this call; setting even an
  // equal clip stops it.
  source->SetClip(QuarterSecond());
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

// A source whose mixer went first (a test's mixer, the app's at exit) is silent, not broken.
TEST(AudioSourceLifetime, OutlivingItsMixerIsHarmless) {
  Engine engine;
  Scene& scene = engine.LoadEmptyScene();
  AudioSource* source = nullptr;
  {
    // The inner scope ends the mixer's life while the source stays in the scene, so the calls
    // after it, Shutdown included, have to manage without one.
    Mixer mixer;
    Mixer::Install(&mixer);
    source = &scene.CreateObject("Speaker").AddComponent<AudioSource>();
    source->SetClip(QuarterSecond());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
  }
  Mixer::Install(nullptr);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  engine.Shutdown();
}

}  // namespace

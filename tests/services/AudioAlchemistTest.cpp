/*
 * Runs the AudioAlchemist sound player in a headless scene and checks which AudioSource plays, and
 * at what volume, after an exact number of frames. MakePlayer builds a player from a table of
 * groups and entries, the tests call it by entry or group name, and Source reaches the resulting
 * AudioSource by position to read its state. Step moves game time on, which drives both the fades
 * and the mixer's playback. AudioAlchemist::Instance, the installed mixer, the random source, the
 * time scale and the log are shared state, so a test that swaps the random source or the time
 * scale puts it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "services/AudioAlchemist.h"
#include "support/EngineFixture.h"

using namespace platform;
using quorvel::AudioAlchemist;
using quorvel::Sounds;
using quorvel::SoundSubject;

namespace {

// A one-second mono clip.
std::shared_ptr<const AudioClip> Tone() {
  // One static clip is shared by all entries, so a test can compare clip pointers with Tone().
  // 48000 samples at 48000 Hz last one second, longer than the 0.125 s that the restart test
  // plays.
  static auto clip = std::make_shared<AudioClip>("tone", 1, 48000, std::vector<float>(48000, 0.5f));
  return clip;
}

// With the defaults an entry plays at full volume and without fades. The source field is left
// alone, since the player fills it when it is created.
Sounds Entry(std::string name, float volume = 1, bool fadeIn = false, bool fadeOut = false,
             float fadeDuration = 0) {
  Sounds s;
  s.clipName = std::move(name);
  s.clip = Tone();
  s.volume = volume;
  s.fadeIn = fadeIn;
  s.fadeOut = fadeOut;
  s.fadeDuration = fadeDuration;
  return s;
}

// The usual configuration of these tests: music that fades, effects that do not.
std::vector<SoundSubject> TestSubjects() {
  // Tests address these by index, so the order matters: Themes is 0, Player 1, Ufos 2, Stars 3,
  // Lone 4 and Empty 5. "Shot" stands in two groups on purpose, for the test of which one a name
  // reaches.
  return {
      {"Themes", {Entry("Music", 0.8f, true, true, 0.25f)}},
      {"Player", {Entry("Shot"), Entry("Thrust", 0.5f)}},
      {"Ufos", {Entry("Shot", 0.3f)}},
      {"Stars", {Entry("Star 1"), Entry("Star 2"), Entry("Star 3")}},
      {"Lone", {Entry("Only")}},
      {"Empty", {}},
  };
}

// Frames are 1/64 s, so a 0.25 s fade takes 16 of them.
class AudioAlchemistTest : public testsupport::EngineFixture {
 public:
  AudioAlchemistTest() {
    // Playback has to advance with stepped frames rather than real time, or exact checks such as
    // shot.time() after 8 frames could not hold.
    mixer.FollowGameClock();
    Mixer::Install(&mixer);
  }
  // Install was given a plain pointer to a member, so it is withdrawn here, before the member is
  // destroyed and while the inherited engine still exists.
  ~AudioAlchemistTest() override { Mixer::Install(nullptr); }

  // With destroyOnLoad false the player claims AudioAlchemist::Instance if it is free; with true
  // it stays local to its scene and leaves Instance alone. The scene owns the player, so the
  // returned reference is good only as long as its object lives.
  AudioAlchemist& MakePlayer(std::vector<SoundSubject> subjects = TestSubjects(),
                             bool destroyOnLoad = false) {
    // Built like a scene builder does: fields first, creation (Awake) after.
    scene->BeginBuild();
    auto& p = scene->CreateObject("AudioAlchemist").AddComponent<AudioAlchemist>();
    p.soundSubjects = std::move(subjects);
    p.destroyOnLoad = destroyOnLoad;
    scene->EndBuild();
    return p;
  }
  // Works only after the player has been created, because the source pointers are set then. The
  // indexes are not checked.
  static AudioSource& Source(AudioAlchemist& p, size_t group, size_t entry) {
    return *p.soundSubjects[group].sounds[entry].source;
  }

  Mixer mixer;
};

TEST_F(AudioAlchemistTest, BuildsOneSilentSourcePerEntryAndRegisters) {
  AudioAlchemist& p = MakePlayer();
  EXPECT_EQ(AudioAlchemist::Instance.get(), &p);
  // The groups hold 1 + 2 + 1 + 3 + 1 + 0 = 8 entries, and the sources all sit on the player's own
  // object.
  EXPECT_EQ(p.gameObject().GetComponents<AudioSource>().size(), 8u);
  AudioSource& thrust = Source(p, 1, 1);
  EXPECT_EQ(thrust.clip(), Tone());
  EXPECT_FLOAT_EQ(thrust.volume(), 0.5f);
  EXPECT_FALSE(thrust.isPlaying());
  // The dictionary points into the soundSubjects vector itself, so growing or replacing that
  // vector after creation would leave its pointers dangling.
  EXPECT_EQ(p.soundSubjectDictionary.at("Stars"), &p.soundSubjects[3]);
}

TEST_F(AudioAlchemistTest, EntryNameReachesOnlyTheFirstMatchExactly) {
  AudioAlchemist& p = MakePlayer();
  AudioSource& first = Source(p, 1, 0);
  AudioSource& second = Source(p, 2, 0);
  p.PlaySound("Shot");
  EXPECT_TRUE(first.isPlaying());
  EXPECT_FALSE(second.isPlaying());
  // Started directly on the source, because the name "Shot" reaches only the entry in the earlier
  // group.
  second.Play();
  p.StopSound("Shot");
  EXPECT_FALSE(first.isPlaying());
  EXPECT_TRUE(second.isPlaying());
  p.PlaySound("shot");  // case matters
  p.PlaySound("Nothing");
  p.StopSound("Nothing");
  p.UpdateSubjectVolume("Nothing", 0.1f);
  EXPECT_FALSE(first.isPlaying());
  EXPECT_EQ(Log::Entries().size(), 0u) << "unknown names are ignored silently";
}

TEST_F(AudioAlchemistTest, PlayingAPlayingEntryRestartsIt) {
  AudioAlchemist& p = MakePlayer();
  AudioSource& shot = Source(p, 1, 0);
  p.PlaySound("Shot");
  Step(8);
  // 8 frames of 1/64 s make 0.125 s. After the restart no frame is stepped, so the position must
  // read exactly 0.
  EXPECT_FLOAT_EQ(shot.time(), 0.125f);
  p.PlaySound("Shot");
  EXPECT_TRUE(shot.isPlaying());
  EXPECT_FLOAT_EQ(shot.time(), 0);
}

// Replays a fixed index for every integer draw and keeps the bounds it was asked for.
class FixedIndex : public RandomSource {
 public:
  explicit FixedIndex(int i) : index(i) {}
  int index;
  std::vector<std::pair<int, int>> asked;
  // Returns the fixed index whatever the bounds are, so a test must pick one that fits the group
  // it draws from.
  int RangeInt(int lo, int hi) override {
    asked.emplace_back(lo, hi);
    return index;
  }
  float RangeFloat(float lo, float) override { return lo; }
};

TEST_F(AudioAlchemistTest, RandomFromGroupPlaysTheDrawnEntry) {
  AudioAlchemist& p = MakePlayer();
  // A group of one leaves 0 as the only usable index, so this holds with the ordinary random
  // source, whatever it draws.
  for (int i = 0; i < 20; ++i) p.PlayRandomSoundFromGroup("Lone");
  EXPECT_TRUE(Source(p, 4, 0).isPlaying());

  FixedIndex dice(2);
  Random::SetSource(&dice);
  p.PlayRandomSoundFromGroup("Stars");
  // The source is a local object, so it has to be unhooked before the test returns.
  Random::SetSource(nullptr);
  // Three entries are asked for as (0, 3) and the last one has index 2, so the upper bound is
  // exclusive.
  EXPECT_EQ(dice.asked, (std::vector<std::pair<int, int>>{{0, 3}}));
  EXPECT_FALSE(Source(p, 3, 0).isPlaying());
  EXPECT_TRUE(Source(p, 3, 2).isPlaying());
}

TEST_F(AudioAlchemistTest, RandomFromAMissingOrEmptyGroupWarns) {
  struct Case {
    const char* group;
    const char* warning;
  };
  AudioAlchemist& p = MakePlayer();
  // "stars" differs from an existing group only in case and must count as missing; an empty group
  // gets a warning of its own.
  for (Case c : {Case{"Nope", "Sound group 'Nope' not found."},
                 Case{"stars", "Sound group 'stars' not found."},
                 Case{"Empty", "No sounds found in the group 'Empty'."}}) {
    // Clearing for each case lets the size check below prove that one call logs one line and
    // nothing more.
    Log::Clear();
    p.PlayRandomSoundFromGroup(c.group);
    EXPECT_EQ(Log::Count(LogLevel::Warning, c.warning), 1) << c.group;
    EXPECT_EQ(Log::Entries().size(), 1u) << c.group;
  }
  EXPECT_EQ(mixer.playingCount(), 0);
}

TEST_F(AudioAlchemistTest, GroupVolumeIsUnclampedAndAGroupNameUsedTwiceReachesTheLast) {
  AudioAlchemist& p = MakePlayer(
      {{"Fx", {Entry("A", 0.4f), Entry("B", 0.6f)}}, {"Dup", {Entry("C")}}, {"Dup", {Entry("D")}}});
  // The value replaces each entry's own volume instead of scaling it: 0.4 and 0.6 both become 1.5.
  p.UpdateSubjectVolume("Fx", 1.5f);
  EXPECT_FLOAT_EQ(Source(p, 0, 0).volume(), 1.5f);
  EXPECT_FLOAT_EQ(Source(p, 0, 1).volume(), 1.5f);
  // Both groups are built, but the name leads to the later one, so "C" keeps its default volume of
  // 1.
  p.UpdateSubjectVolume("Dup", 0.25f);
  EXPECT_FLOAT_EQ(Source(p, 1, 0).volume(), 1);
  EXPECT_FLOAT_EQ(Source(p, 2, 0).volume(), 0.25f);
}

TEST_F(AudioAlchemistTest, FadeInRisesFrameByFrameToTheStartingVolume) {
  AudioAlchemist& p = MakePlayer();
  AudioSource& music = Source(p, 0, 0);
  Step(1);  // a frame of 1/64 s before: the fade's first step adds this frame's time
  p.PlaySound("Music");
  EXPECT_TRUE(music.isPlaying());
  // The first check comes before any step, because PlaySound already runs the fade's first step:
  // 0.8 / 16 = 0.05. Frame 16 reads the full 0.8, and the Step after it lets the routine finish.
  for (int frame = 1; frame <= 16; ++frame) {
    EXPECT_FLOAT_EQ(music.volume(), 0.8f * frame / 16) << frame;
    Step(1);
  }
  EXPECT_FLOAT_EQ(music.volume(), 0.8f);
  EXPECT_EQ(p.runningRoutineCount(), 0);
}

TEST_F(AudioAlchemistTest, FadeOutFallsFrameByFrameThenStops) {
  AudioAlchemist& p = MakePlayer();
  AudioSource& music = Source(p, 0, 0);
  // Playing the source directly skips the fade-in, so the fade-out starts from the full 0.8.
  music.Play();
  Step(1);
  p.StopSound("Music");
  // At frame 16 the volume is already 0 but the source still plays; the stop comes one frame
  // later, with the last Step of the loop.
  for (int frame = 1; frame <= 16; ++frame) {
    EXPECT_FLOAT_EQ(music.volume(), 0.8f - 0.8f * frame / 16) << frame;
    EXPECT_TRUE(music.isPlaying()) << frame;
    Step(1);
  }
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.volume(), 0);
  EXPECT_EQ(p.runningRoutineCount(), 0);
}

TEST_F(AudioAlchemistTest, ZeroLengthFadesEndOnTheirFirstStep) {
  AudioAlchemist& p = MakePlayer({{"Themes", {Entry("Music", 0.7f, true, true, 0)}}});
  AudioSource& music = Source(p, 0, 0);
  // No frame is stepped anywhere in this test: with a duration of 0 both the fade and its routine
  // end inside the call.
  p.PlaySound("Music");
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(music.volume(), 0.7f);
  EXPECT_EQ(p.runningRoutineCount(), 0);
  p.StopSound("Music");
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.volume(), 0);
  EXPECT_EQ(p.runningRoutineCount(), 0);
}

TEST_F(AudioAlchemistTest, PausedTimeHoldsARunningFade) {
  AudioAlchemist& p = MakePlayer();
  AudioSource& music = Source(p, 0, 0);
  Step(1);
  p.PlaySound("Music");
  Step(3);
  // One step inside PlaySound and three frames make 4/16 of 0.8. The 40 paused frames add nothing
  // but keep the routine alive, and the next running frame gives 5/16, which is 0.25.
  EXPECT_FLOAT_EQ(music.volume(), 0.2f);
  Time::SetTimeScale(0);
  Step(40);
  EXPECT_FLOAT_EQ(music.volume(), 0.2f);
  EXPECT_EQ(p.runningRoutineCount(), 1);
  Time::SetTimeScale(1);
  Step(1);
  EXPECT_FLOAT_EQ(music.volume(), 0.25f);
}

TEST_F(AudioAlchemistTest, FadesRunSideBySideAndAFadeOutAlwaysEndsSilent) {
  AudioAlchemist& p = MakePlayer();
  AudioSource& music = Source(p, 0, 0);
  Step(1);
  p.PlaySound("Music");
  Step(4);  // fade-in at 5/16 of 0.8
  p.StopSound("Music");
  // Starting a fade does not cancel the one already running on the same source.
  EXPECT_EQ(p.runningRoutineCount(), 2);
  // Both write every frame; the fade-out started later, so its value is the one that stays.
  EXPECT_FLOAT_EQ(music.volume(), 0.25f * 15 / 16);
  Step(1);
  EXPECT_FLOAT_EQ(music.volume(), 0.25f * 14 / 16);
  p.PlaySound("Music");  // a third fade, rising to the volume of this moment
  // The fade-out stops the source first. The third fade began one frame later, so it ends one
  // frame later and its target, 0.21875, is the volume that remains.
  Step(30);
  EXPECT_FALSE(music.isPlaying()) << "the fade-out's end stopped it";
  EXPECT_FLOAT_EQ(music.volume(), 0.25f * 14 / 16) << "the third fade's end restored its target";
  EXPECT_EQ(p.runningRoutineCount(), 0);

  // A plain play during a fade-out is followed by the fade-out's end.
  AudioAlchemist& q = MakePlayer({{"Fx", {Entry("Hum", 1, false, true, 0.25f)}}}, true);
  AudioSource& hum = Source(q, 0, 0);
  hum.Play();
  // "Hum" has no fade-in, so the later PlaySound just plays it. The fade-out is not cancelled by
  // that and still silences and stops it.
  q.StopSound("Hum");
  Step(4);
  q.PlaySound("Hum");
  EXPECT_TRUE(hum.isPlaying());
  Step(20);
  EXPECT_FALSE(hum.isPlaying());
  EXPECT_EQ(hum.volume(), 0);
}

TEST_F(AudioAlchemistTest, ASecondPlayerRemovesItselfAcrossAReloadAndTheFirstKeepsItsFades) {
  int built = 0;
  AudioAlchemist* second = nullptr;
  engine.RegisterScene("Main", [&](Scene& s) {
    auto& p = s.CreateObject("AudioAlchemist").AddComponent<AudioAlchemist>();
    p.soundSubjects = TestSubjects();
    if (++built == 2) second = &p;
  });
  engine.LoadSceneNow("Main");
  AudioAlchemist* first = AudioAlchemist::Instance.get();
  ASSERT_NE(first, nullptr);
  AudioSource& music = Source(*first, 0, 0);
  // A marker on the surviving player: the reload must not reset this volume to the 0.5 of the
  // table.
  first->UpdateSubjectVolume("Player", 0.3f);
  Step(1);
  first->PlaySound("Music");
  Step(3);  // 4/16 of the fade done

  SceneManager::LoadScene("Main");
  Step(1);  // 5/16; the load runs at the end of this frame
  ASSERT_EQ(built, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(AudioAlchemist::Instance.get(), first);
  EXPECT_TRUE(second->soundSubjects[0].sounds[0].source) << "it still built its sources";
  EXPECT_EQ(engine.activeScene()->FindObjectsOfType<AudioAlchemist>().size(), 2u);
  Step(1);  // 6/16; the second player goes at the end of this frame
  EXPECT_EQ(engine.activeScene()->FindObjectsOfType<AudioAlchemist>().size(), 1u);
  EXPECT_EQ(AudioAlchemist::Instance.get(), first);
  EXPECT_FLOAT_EQ(music.volume(), 0.8f * 6 / 16);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(Source(*first, 1, 1).volume(), 0.3f);
  // Ten frames take the fade from 6/16 to 16/16, and the eleventh lets its routine end.
  Step(11);
  EXPECT_FLOAT_EQ(music.volume(), 0.8f);
  EXPECT_EQ(first->runningRoutineCount(), 0);
}

TEST_F(AudioAlchemistTest, SceneLocalPlayerNeverRegistersAndDiesWithItsScene) {
  engine.RegisterScene("Other", [](Scene&) {});
  AudioAlchemist& local = MakePlayer(TestSubjects(), true);
  EXPECT_FALSE(AudioAlchemist::Instance);
  local.PlaySound("Shot");
  EXPECT_TRUE(Source(local, 1, 0).isPlaying());
  // The local player does not occupy Instance, so this second one can still register while the
  // first is alive.
  AudioAlchemist& registered = MakePlayer();
  EXPECT_EQ(AudioAlchemist::Instance.get(), &registered);
  SceneManager::LoadScene("Other");
  Step(1);
  // The load ran at the end of the frame, so local must not be used from here on. The registered
  // player was carried over into the new scene.
  auto left = engine.activeScene()->FindObjectsOfType<AudioAlchemist>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], &registered);
}

TEST_F(AudioAlchemistTest, CallsWithoutAPlayerAreAbsorbed) {
  EXPECT_FALSE(AudioAlchemist::Instance);
  // Call forwards to the player if there is one. With Instance empty each of these does nothing
  // and logs nothing, so callers need no check of their own.
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, "Shot");
  AudioAlchemist::Instance.Call(&AudioAlchemist::StopSound, "Shot");
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlayRandomSoundFromGroup, "Stars");
  AudioAlchemist::Instance.Call(&AudioAlchemist::UpdateSubjectVolume, "Stars", 0.5f);
  EXPECT_EQ(Log::Entries().size(), 0u);
}

}  // namespace

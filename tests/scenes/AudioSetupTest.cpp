/*
 * Checks the game's sound table twice: first as plain data, then as the sound player built from it
 * in a scene. The data test collects group and entry names while it checks each entry, then looks
 * up the names that the game uses. The scene test compares the number of audio sources with the
 * number of entries and plays one sound by name.
 */
#include "scenes/AudioSetup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assets/SoundNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "services/AudioAlchemist.h"
#include "support/EngineFixture.h"

using namespace quorvel;

namespace {

// The names the game's code plays, stops or sets the volume of, as the code writes them.
const char* const kEntriesInUse[] = {"Player Bullet",
                                     "Trust",
                                     "Player Death",
                                     "Hyperspace in",
                                     "HyperSpace out",
                                     "Gameplay",
                                     "Menu",
                                     "Impact",
                                     "Red Asteroid Explosion",
                                     "Small Asteroids Explosions",
                                     "Ultra Asteroids Explosions",
                                     "Hyper Asteroids Explosions",
                                     "Portaler HyperSpace",
                                     "Boss Shoot",
                                     "Magnet",
                                     "Seismic",
                                     "Shield On",
                                     "Shield Off",
                                     "Singularity Shoot",
                                     "Singularity",
                                     "Double Shoot",
                                     "Bonus",
                                     "Unlocked Color",
                                     "Unlocked Radiance",
                                     "Unlocked Skin",
                                     "Unlocked Power",
                                     "Header",
                                     "1 Coin"};
const char* const kGroupsInUse[] = {"Boss Scream", "Stars",  "Themes",    "GUI",  "Shop",
                                    "Power Ups",   "Player", "Asteroids", "Ufos", "Boss Shooting"};

TEST(AudioSetup, EveryNameInUseExistsWithAClip) {
  const std::vector<SoundSubject> groups = StandardSoundSubjects(SoundBank::Get());
  // The two sets serve as duplicate check and as lookup: insert reports false for a name already
  // present. Entry names share one set across the groups, so the same name in two different groups
  // fails as well.
  std::set<std::string> groupNames, entryNames;
  for (const SoundSubject& g : groups) {
    EXPECT_TRUE(groupNames.insert(g.groupName).second) << "group twice: " << g.groupName;
    EXPECT_FALSE(g.sounds.empty()) << g.groupName;
    for (const Sounds& s : g.sounds) {
      EXPECT_TRUE(entryNames.insert(s.clipName).second) << "entry twice: " << s.clipName;
      // These are EXPECT checks, so one bad entry doesn't stop the loop and a single run names
      // each of them. A volume must lie above 0 and at most 1, which rules out a silent entry.
      EXPECT_NE(s.clip, nullptr) << s.clipName;
      EXPECT_GT(s.volume, 0) << s.clipName;
      EXPECT_LE(s.volume, 1) << s.clipName;
    }
  }
  // The lookup is exact, capitals and spaces included: "Hyperspace in" and "HyperSpace out" differ
  // in their S, and the table must spell each the same way.
  for (const char* name : kEntriesInUse) EXPECT_TRUE(entryNames.count(name)) << name;
  for (const char* name : kGroupsInUse) EXPECT_TRUE(groupNames.count(name)) << name;
  // The sounds the scene sets on hazards and enemies are entries too.
  for (std::string_view name :
       {SoundNames::kBossExplosion, SoundNames::kUfoExplosion, SoundNames::kSpecialHazardExplosion,
        SoundNames::kUfoShoot, SoundNames::kUfoHyperspaceJump})
    EXPECT_TRUE(entryNames.count(std::string(name))) << name;

  for (const SoundSubject& g : groups) {
    for (const Sounds& s : g.sounds) {
      // Only the two music entries fade, and they must sit in "Themes". "Trust" loops too but has
      // no fade, so its loop is expected true while fadeIn and fadeOut are false. Comparing
      // fadeDuration > 0 with music also rejects a leftover duration on a sound that doesn't fade.
      bool music = s.clipName == "Menu" || s.clipName == "Gameplay";
      EXPECT_EQ(s.loop, music || s.clipName == "Trust") << s.clipName;
      EXPECT_EQ(s.fadeIn, music) << s.clipName;
      EXPECT_EQ(s.fadeOut, music) << s.clipName;
      EXPECT_EQ(s.fadeDuration > 0, music) << s.clipName;
      if (music) {
        EXPECT_EQ(g.groupName, "Themes");
      }
    }
  }
}

class AudioSetupScene : public testsupport::EngineFixture {};

TEST_F(AudioSetupScene, CreatesTheRegisteredPlayerWithASourcePerEntry) {
  AudioAlchemist& player = CreateAudioAlchemist(*scene);
  EXPECT_EQ(AudioAlchemist::Instance.get(), &player);
  size_t entries = 0;
  for (const SoundSubject& g : player.soundSubjects) entries += g.sounds.size();
  // Equal counts rule out both an entry without its own source and a surplus source on the object.
  EXPECT_EQ(player.gameObject().GetComponents<platform::AudioSource>().size(), entries);
  player.PlaySound("Player Bullet");
  int playing = 0;
  // Each entry's source is dereferenced, so all of them must be set by the time the player is
  // created. A total of 1 shows that the name started its own entry and no other; no frame runs
  // between the call and this count.
  for (const SoundSubject& g : player.soundSubjects)
    for (const Sounds& s : g.sounds) playing += s.source->isPlaying() ? 1 : 0;
  EXPECT_EQ(playing, 1);
}

}  // namespace

/*
 * Builds the table of sounds that AudioAlchemist plays from and places that player in a scene.
 * StandardSoundSubjects lists groups of short recipes; MakeGroup and MakeEntry expand each one
 * into a full Sounds entry with its clip from the bank. CreateAudioAlchemist hands the finished
 * table to the new player between BeginBuild and EndBuild, so the groups are in place before its
 * creation completes.
 */
#include "scenes/AudioSetup.h"

#include <string>
#include <string_view>

#include "assets/SoundNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "services/AudioAlchemist.h"

namespace quorvel {

namespace {

inline constexpr const char* kPlayerObjectName = "AudioAlchemist";

// Volumes: music sits under the effects, frequent effects under rare ones.
constexpr float kMusicVolume = 0.6f;
constexpr float kMusicFade = 1.5f;  // seconds, in and out
constexpr float kFrequentVolume = 0.5f;
constexpr float kEffectVolume = 0.8f;
constexpr float kLoudVolume = 1.0f;

// One table row. The false defaults let a plain effect be written as name and volume; a third
// value makes it loop and a fourth makes it fade.
struct EntryRecipe {
  std::string_view name;
  float volume;
  bool loop = false;
  bool fade = false;
};

Sounds MakeEntry(const SoundBank& bank, const EntryRecipe& r) {
  Sounds s;
  s.clipName = std::string(r.name);
  // The name a caller plays is also the key of the clip in the bank, so one constant serves both.
  s.clip = bank.Find(r.name);
  s.volume = r.volume;
  s.loop = r.loop;
  s.fadeIn = r.fade;
  s.fadeOut = r.fade;
  // A fading row gets 1.5 s for both directions; a row without the flag gets 0.
  s.fadeDuration = r.fade ? kMusicFade : 0;
  return s;
}

SoundSubject MakeGroup(const SoundBank& bank, std::string_view groupName,
                       std::initializer_list<EntryRecipe> entries) {
  SoundSubject subject;
  subject.groupName = std::string(groupName);
  for (const EntryRecipe& r : entries) subject.sounds.push_back(MakeEntry(bank, r));
  return subject;
}

}  // namespace

// Each call builds a fresh table with its own copies of the names, so changing a returned one does
// not affect later calls.
std::vector<SoundSubject> StandardSoundSubjects(const SoundBank& bank) {
  namespace N = SoundNames;
  namespace G = SoundGroups;
  std::vector<SoundSubject> groups;
  // The two themes are the only rows with both flags set: they loop and also fade at either end.
  groups.push_back(
      MakeGroup(bank, G::kThemes,
                {{N::kMenu, kMusicVolume, true, true}, {N::kGameplay, kMusicVolume, true, true}}));
  // The thrust sound loops because it must last as long as the thrust; PlayerSpeed::StopPlayer
  // ends it. It has no fade flag, so its fadeDuration is 0.
  groups.push_back(MakeGroup(bank, G::kPlayer,
                             {{N::kPlayerBullet, kFrequentVolume},
                              {N::kTrust, kFrequentVolume, true},
                              {N::kPlayerDeath, kLoudVolume},
                              {N::kHyperspaceIn, kEffectVolume},
                              {N::kHyperSpaceOut, kEffectVolume}}));
  // Three levels in one group: impacts at 0.5 stay under the explosions at 0.8, and the special
  // hazard tops both at 1.0.
  groups.push_back(MakeGroup(bank, G::kAsteroids,
                             {{N::kImpact, kFrequentVolume},
                              {N::kRedAsteroidExplosion, kEffectVolume},
                              {N::kSmallAsteroidsExplosions, kEffectVolume},
                              {N::kUltraAsteroidsExplosions, kEffectVolume},
                              {N::kHyperAsteroidsExplosions, kEffectVolume},
                              {N::kSpecialHazardExplosion, kLoudVolume}}));
  groups.push_back(MakeGroup(bank, G::kUfos,
                             {{N::kUfoShoot, kFrequentVolume},
                              {N::kUfoExplosion, kEffectVolume},
                              {N::kUfoHyperspaceJump, kEffectVolume},
                              {N::kPortalerHyperSpace, kEffectVolume}}));
  groups.push_back(MakeGroup(bank, G::kBossShooting,
                             {{N::kBossShoot, kFrequentVolume}, {N::kBossExplosion, kLoudVolume}}));
  // The volumes are equal, so playing a different scream does not change the level.
  groups.push_back(MakeGroup(bank, G::kBossScream,
                             {{N::kBossScream1, kLoudVolume},
                              {N::kBossScream2, kLoudVolume},
                              {N::kBossScream3, kLoudVolume}}));
  groups.push_back(MakeGroup(bank, G::kPowerUps,
                             {{N::kMagnet, kEffectVolume},
                              {N::kSeismic, kLoudVolume},
                              {N::kShieldOn, kEffectVolume},
                              {N::kShieldOff, kEffectVolume},
                              {N::kSingularityShoot, kEffectVolume},
                              {N::kSingularity, kLoudVolume},
                              {N::kDoubleShoot, kEffectVolume},
                              {N::kBonus, kEffectVolume}}));
  groups.push_back(MakeGroup(
      bank, G::kStars,
      {{N::kStar1, kFrequentVolume}, {N::kStar2, kFrequentVolume}, {N::kStar3, kFrequentVolume}}));
  groups.push_back(MakeGroup(bank, G::kShop,
                             {{N::kUnlockedColor, kEffectVolume},
                              {N::kUnlockedRadiance, kEffectVolume},
                              {N::kUnlockedSkin, kEffectVolume},
                              {N::kUnlockedPower, kEffectVolume}}));
  groups.push_back(
      MakeGroup(bank, G::kGui, {{N::kHeader, kEffectVolume}, {N::kOneCoin, kEffectVolume}}));
  return groups;
}

AudioAlchemist& CreateAudioAlchemist(platform::Scene& scene, const SoundBank& bank) {
  // Inside a build the player's creation waits until its groups are set; outside one, this
  // build of our own makes it wait the same way.
  scene.BeginBuild();
  auto& player = scene.CreateObject(kPlayerObjectName).AddComponent<AudioAlchemist>();
  player.soundSubjects = StandardSoundSubjects(bank);
  // Has to follow the assignment above, or the player's creation would run with no groups.
  scene.EndBuild();
  return player;
}

}  // namespace quorvel

#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "services/SoundSubject.h"

namespace quorvel {

// The one place the game plays sound through. Entries are configured in named groups; each
// entry gets its own audio source on this object, so every entry plays, loops and fades on its
// own. The first player created registers as Instance and survives scene loads (music and fades
// carry over a reload); a later one removes its own object, unless it is a scene-local player
// (destroyOnLoad), which never registers and lives and dies with its scene.
class AudioAlchemist : public platform::Component {
 public:
  static inline platform::InstanceSlot<AudioAlchemist> Instance;

  // Warning texts of PlayRandomSoundFromGroup, around the group name.
  static constexpr std::string_view kGroupNotFoundBefore = "Sound group '";
  static constexpr std::string_view kGroupNotFoundAfter = "' not found.";
  static constexpr std::string_view kGroupEmptyBefore = "No sounds found in the group '";
  static constexpr std::string_view kGroupEmptyAfter = "'.";

  std::vector<SoundSubject> soundSubjects;
  // Group name to group; a name used twice maps to the later group.
  std::map<std::string, SoundSubject*, std::less<>> soundSubjectDictionary;
  bool destroyOnLoad = false;

  void Awake() override;

  // The first entry of that name (groups, then entries, in order) plays, fading in if set;
  // an entry playing without a fade restarts. No match does nothing.
  void PlaySound(std::string_view soundName);
  // The first entry of that name stops, fading out if set. No match does nothing.
  void StopSound(std::string_view soundName);
  // A uniformly drawn entry of the group plays as in PlaySound; a missing or empty group logs
  // a warning.
  void PlayRandomSoundFromGroup(std::string_view groupName);
  // Every source of the group takes the volume (unclamped); a missing group does nothing.
  void UpdateSubjectVolume(std::string_view subjectName, float volume);

 private:
  [[nodiscard]] Sounds* FindSound(std::string_view soundName);
  [[nodiscard]] SoundSubject* FindSubject(std::string_view groupName);
  void Play(Sounds& sound);
};

}  // namespace quorvel

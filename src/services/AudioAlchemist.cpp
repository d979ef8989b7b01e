/*
 * Builds one audio source per configured entry when the component wakes, then plays, stops and
 * re-levels those sources by name. Awake has to run before the other calls, because it fills both
 * the group dictionary and the source pointers they dereference. Single sounds are found by
 * scanning the groups, whole groups through the dictionary, and named and random playback both end
 * in Play.
 */
#include "services/AudioAlchemist.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace quorvel {

void AudioAlchemist::Awake() {
  if (!destroyOnLoad) {
    if (Instance) {
      // A reload brought a second player: the registered one carries on, this one goes at the
      // end of the frame (its sources are still built below).
      platform::Destroy(gameObject());
    } else {
      Instance.Set(this);
      platform::DontDestroyOnLoad(gameObject());
    }
  }

  // The dictionary stores addresses of elements of soundSubjects, so adding or removing groups
  // after this point can leave those pointers dangling until it is rebuilt.
  soundSubjectDictionary.clear();
  for (SoundSubject& subject : soundSubjects) {
    soundSubjectDictionary.insert_or_assign(subject.groupName, &subject);
    for (Sounds& sound : subject.sounds) {
      auto& source = gameObject().AddComponent<platform::AudioSource>();
      source.SetClip(sound.clip);
      source.SetVolume(sound.volume);
      source.SetPitch(sound.pitch);
      source.SetLoop(sound.loop);
      sound.source = &source;
    }
  }
}

Sounds* AudioAlchemist::FindSound(std::string_view soundName) {
  for (SoundSubject& subject : soundSubjects)
    for (Sounds& sound : subject.sounds)
      if (sound.clipName == soundName) return &sound;
  return nullptr;
}

SoundSubject* AudioAlchemist::FindSubject(std::string_view groupName) {
  auto it = soundSubjectDictionary.find(groupName);
  return it == soundSubjectDictionary.end() ? nullptr : it->second;
}

void AudioAlchemist::Play(Sounds& sound) {
  // A fade runs as a routine on this component, spread over time, while a plain Play acts at once.
  if (sound.fadeIn)
    StartRoutine(sound.FadeInRoutine(&*sound.source));
  else
    sound.source->Play();
}

void AudioAlchemist::PlaySound(std::string_view soundName) {
  if (Sounds* sound = FindSound(soundName)) Play(*sound);
}

void AudioAlchemist::StopSound(std::string_view soundName) {
  Sounds* sound = FindSound(soundName);
  if (!sound) return;
  if (sound->fadeOut)
    StartRoutine(sound->FadeOutRoutine(&*sound->source));
  else
    sound->source->Stop();
}

void AudioAlchemist::PlayRandomSoundFromGroup(std::string_view groupName) {
  SoundSubject* subject = FindSubject(groupName);
  if (!subject) {
    platform::Log::Warning(std::string(kGroupNotFoundBefore) + std::string(groupName) +
                           std::string(kGroupNotFoundAfter));
    return;
  }
  // The draw below needs at least one entry, since an empty group has no valid index.
  if (subject->sounds.empty()) {
    platform::Log::Warning(std::string(kGroupEmptyBefore) + std::string(groupName) +
                           std::string(kGroupEmptyAfter));
    return;
  }
  // The result is used directly as an index, so the size passed here is an exclusive bound: three
  // entries give 0, 1 or 2.
  int index = platform::Random::Range(0, static_cast<int>(subject->sounds.size()));
  Play(subject->sounds[static_cast<size_t>(index)]);
}

void AudioAlchemist::UpdateSubjectVolume(std::string_view subjectName, float volume) {
  SoundSubject* subject = FindSubject(subjectName);
  if (!subject) return;
  // Only the live sources change; the volume configured in each entry keeps its value.
  for (Sounds& sound : subject->sounds) sound.source->SetVolume(volume);
}

}  // namespace quorvel

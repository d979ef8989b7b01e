#pragma once

#include <memory>

#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

namespace platform {

class AudioClip;

// A sound on an object: one clip played through one mixer voice of its own, with volume, pitch,
// loop and mute. It stops when its component is switched off or its object is deactivated or
// destroyed, and plays again by itself on activation when playOnAwake is set. On a null mixer
// it keeps the same state (isPlaying until the clip would have ended), so game logic and tests
// see what a player would hear.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  // Played at every activation when set (read at activation only).
  bool playOnAwake = false;

  [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Stops the source.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // Kept as set; what reaches the mix is clamped to 0..1.
  [[nodiscard]] float volume() const { return volume_; }
  void SetVolume(float volume);
  [[nodiscard]] float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  [[nodiscard]] bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // Silences without stopping: time runs on.
  [[nodiscard]] bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Plays the clip from the start (restarting it if it plays). Does nothing while the source
  // is switched off or its object inactive, or without a clip.
  void Play();
  void Stop();
  // Holds the position; UnPause (or nothing else: Play restarts) carries on.
  void Pause();
  void UnPause();

  // How many times Play started the clip since the source was made (a restart counts).
  [[nodiscard]] int playCount() const { return playCount_; }

  // Playing and not paused; false once a clip without loop has played to its end.
  [[nodiscard]] bool isPlaying() const;
  // Position in the clip, seconds.
  [[nodiscard]] float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ApplyVolume();
  [[nodiscard]] bool MixerAlive() const { return !mixerLife_.expired(); }

  Mixer* mixer_;
  std::weak_ptr<const bool> mixerLife_;
  Mixer::VoiceId voice_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  int playCount_ = 0;
};

}  // namespace platform

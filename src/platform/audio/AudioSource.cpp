/*
 * Keeps the clip and settings locally for the getters and forwards changes to one mixer voice,
 * held from construction to destruction. Later calls check the mixer's life token first, so a
 * source may outlive its mixer and then plays nothing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace platform {

// The mixer current now is kept for life; a later Install does not move the source.
AudioSource::AudioSource()
    : mixer_(&Mixer::Get()), mixerLife_(mixer_->lifeToken()), voice_(mixer_->CreateVoice()) {}

AudioSource::~AudioSource() {
  // A mixer that went first has taken its voices with it.
  if (MixerAlive()) mixer_->DestroyVoice(voice_);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  if (MixerAlive()) mixer_->SetClip(voice_, clip_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  ApplyVolume();
}

// The getter returns the pitch as set, but the mixer floors it at zero: -1 reads back as -1 while
// the voice stands still.
void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (MixerAlive()) mixer_->SetPitch(voice_, pitch);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (MixerAlive()) mixer_->SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  // max before min: a NaN volume comes out as silence.
  const float gain = mute_ ? 0.0f : std::min(std::max(0.0f, volume_), 1.0f);
  if (MixerAlive()) mixer_->SetVolume(voice_, gain);
}

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled() || !MixerAlive()) return;
  mixer_->Play(voice_);
  ++playCount_;
}

void AudioSource::Stop() {
  if (MixerAlive()) mixer_->Stop(voice_);
}

void AudioSource::Pause() {
  if (MixerAlive()) mixer_->Pause(voice_);
}

void AudioSource::UnPause() {
  if (isActiveAndEnabled() && MixerAlive()) mixer_->UnPause(voice_);
}

bool AudioSource::isPlaying() const {
  return MixerAlive() && mixer_->IsPlaying(voice_);
}

float AudioSource::time() const {
  return MixerAlive() ? static_cast<float>(mixer_->Time(voice_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (MixerAlive()) mixer_->SetTime(voice_, seconds);
}

// Play checks isActiveAndEnabled() itself, so that must already be true when this runs.
void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// Stop also rewinds and clears a pause, so enabling again never resumes midway.
void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace platform

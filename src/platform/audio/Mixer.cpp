#include "platform/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Worker.h"

namespace platform {

namespace {

Mixer*& Installed() {
  static Mixer* installed = nullptr;
  return installed;
}

// The null mixer sources fall back on; it follows the game clock from its first use.
struct FallbackMixer {
  Mixer mixer;
  FallbackMixer() { mixer.FollowGameClock(); }
};

Mixer& Fallback() {
  static FallbackMixer fallback;
  return fallback.mixer;
}

void WarnNoDevice(const std::string& reason) {
  Log::Warning("Audio: no audio device (" + reason + "); the game runs silent.");
}

}  // namespace

class Mixer::Lock {
 public:
  explicit Lock(std::uint32_t device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~Lock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  std::uint32_t device_;
};

struct Mixer::Opening {
  Mixer* mixer = nullptr;
  std::atomic<bool> done{false};
  std::uint32_t device = 0;
  int frequency = 0;
  std::string error;
  Worker::Lane lane{Worker::Shared(), Worker::Priority::Prompt};  // the open runs on the worker

  void Join() { lane.Wait(); }
};

Mixer::Mixer(int frequency) : frequency_(frequency > 0 ? frequency : kFrequency) {
  // Room for every source a scene makes, so the table rarely grows under the lock.
  voices_.reserve(256);
}

Mixer::~Mixer() {
  if (opening_) {
    opening_->Join();
    if (opening_->device != 0) {
      SDL_CloseAudioDevice(opening_->device);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (Installed() == this) Installed() = nullptr;
}

std::uint32_t Mixer::OpenDevice(Mixer* mixer, int& frequency, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return 0;
  }
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &Mixer::DeviceCallback;
  want.userdata = mixer;
  SDL_AudioSpec have{};
  // The format and channels stay ours (SDL converts if it must); the rate and buffer size may
  // follow the device, and the voices resample to whatever rate it gives.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  frequency = have.freq;
  return device;
}

std::unique_ptr<Mixer> Mixer::Open() {
  auto mixer = std::make_unique<Mixer>();
  int frequency = 0;
  std::string error;
  const std::uint32_t device = OpenDevice(mixer.get(), frequency, error);
  if (device == 0) {
    WarnNoDevice(error);
    mixer->FollowGameClock();
    return mixer;
  }
  mixer->frequency_ = frequency;
  mixer->device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return mixer;
}

std::unique_ptr<Mixer> Mixer::OpenInBackground() {
  auto mixer = std::make_unique<Mixer>();
  mixer->FollowGameClock();
  mixer->OpenDeviceInBackground();
  return mixer;
}

void Mixer::OpenDeviceInBackground() {
  if (device_ != 0 || opening_) return;
  opening_ = std::make_unique<Opening>();
  opening_->mixer = this;
  const auto open = [o = opening_.get()] {
    o->device = OpenDevice(o->mixer, o->frequency, o->error);
    // SDL keeps its error text per thread, and the worker lives on: free it now.
    SDL_TLSCleanup();
    o->done.store(true, std::memory_order_release);
  };
  if (!opening_->lane.Post(open)) open();  // no worker to be had: open it here and now
}

bool Mixer::WaitForDevice() {
  if (opening_) Adopt();
  return hasDevice();
}

// The background open is over: its job has ended or is ending.
void Mixer::Adopt() {
  const std::unique_ptr<Opening> o = std::move(opening_);
  o->Join();
  if (o->device == 0) {
    WarnNoDevice(o->error);
    return;
  }
  Sync();  // the voices catch up with the clock they followed so far
  clock_ = {};
  frequency_ = o->frequency;
  device_ = o->device;
  SDL_PauseAudioDevice(device_, 0);  // the callback starts only now
}

Mixer& Mixer::Get() {
  Mixer* installed = Installed();
  return installed ? *installed : Fallback();
}

void Mixer::Install(Mixer* mixer) {
  Installed() = mixer;
}

void Mixer::DeviceCallback(void* userdata, std::uint8_t* stream, int length) {
  // SDL holds the device lock around this call.
  auto* mixer = static_cast<Mixer*>(userdata);
  mixer->MixLocked(std::span<float>(reinterpret_cast<float*>(stream),
                                    static_cast<std::size_t>(length) / sizeof(float)));
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
  if (voice == kNoVoice || voice > voices_.size()) return nullptr;
  Voice& v = voices_[voice - 1];
  return v.inUse ? &v : nullptr;
}

void Mixer::Sync() {
  if (opening_ && opening_->done.load(std::memory_order_acquire)) Adopt();
  if (device_ != 0 || !clock_) return;
  const double now = clock_();
  if (!clockStarted_) {
    clockStarted_ = true;
  } else if (now > clockSeen_) {
    AdvanceAll(now - clockSeen_);
  }
  clockSeen_ = now;  // a clock that went back (a reset) is taken as the new present
}

Mixer::VoiceId Mixer::CreateVoice() {
  Sync();
  Lock lock(device_);
  if (!freeSlots_.empty()) {
    const std::uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    voices_[slot] = Voice{};
    voices_[slot].inUse = true;
    return slot + 1;
  }
  voices_.emplace_back();
  voices_.back().inUse = true;
  return static_cast<VoiceId>(voices_.size());
}

void Mixer::DestroyVoice(VoiceId voice) {
  std::shared_ptr<const AudioClip> released;  // let go of the clip after the lock
  std::unique_ptr<StreamWindow> releasedStream;
  Lock lock(device_);
  Voice* v = Find(voice);
  if (!v) return;
  released = std::move(v->clip);
  releasedStream = std::move(v->stream);
  *v = Voice{};
  freeSlots_.push_back(voice - 1);
}

void Mixer::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
  Sync();
  // The stream is made (and the old one let go) outside the lock.
  std::unique_ptr<StreamWindow> stream;
  if (clip && clip->streamed())
    stream = std::make_unique<StreamWindow>(clip->OpenStream(), clip->samples(), clip->channels());
  std::shared_ptr<const AudioClip> released;
  Lock lock(device_);
  Voice* v = Find(voice);
  if (!v) return;
  released = std::exchange(v->clip, std::move(clip));
  std::swap(v->stream, stream);
  v->playing = false;
  v->paused = false;
  v->position = 0.0;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
  Sync();
  Lock lock(device_);
  if (Voice* v = Find(voice)) v->volume = volume;
}

void Mixer::SetPitch(VoiceId voice, float pitch) {
  Sync();
  Lock lock(device_);
  // max(0, NaN) is 0: a broken pitch holds the voice instead of reading outside the clip.
  if (Voice* v = Find(voice)) v->pitch = std::max(0.0f, pitch);
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
  Sync();
  Lock lock(device_);
  if (Voice* v = Find(voice)) v->loop = loop;
}

void Mixer::Play(VoiceId voice) {
  Sync();
  // A clip made on demand is made here, before the lock, so the device never waits for it. Only
  // this thread changes a voice's clip, so it can be read unlocked.
  if (const Voice* v = Find(voice); v && v->clip) v->clip->Prepare();
  Lock lock(device_);
  Voice* v = Find(voice);
  if (!v || !v->clip) return;
  v->position = 0.0;
  v->playing = true;
  v->paused = false;
  v->appliedGain = v->volume;  // a fresh start needs no glide: the clip has its own attack
}

void Mixer::Stop(VoiceId voice) {
  Sync();
  Lock lock(device_);
  if (Voice* v = Find(voice)) {
    v->playing = false;
    v->paused = false;
    v->position = 0.0;
  }
}

void Mixer::Pause(VoiceId voice) {
  Sync();
  Lock lock(device_);
  if (Voice* v = Find(voice); v && v->playing) v->paused = true;
}

void Mixer::UnPause(VoiceId voice) {
  Sync();
  Lock lock(device_);
  if (Voice* v = Find(voice); v && v->playing) v->paused = false;
}

bool Mixer::IsPlaying(VoiceId voice) {
  Sync();
  Lock lock(device_);
  const Voice* v = Find(voice);
  return v && v->playing && !v->paused;
}

bool Mixer::IsPaused(VoiceId voice) {
  Sync();
  Lock lock(device_);
  const Voice* v = Find(voice);
  return v && v->playing && v->paused;
}

double Mixer::Time(VoiceId voice) {
  Sync();
  Lock lock(device_);
  const Voice* v = Find(voice);
  if (!v || !v->clip) return 0.0;
  return v->position / v->clip->frequency();
}

void Mixer::SetTime(VoiceId voice, double seconds) {
  Sync();
  Lock lock(device_);
  Voice* v = Find(voice);
  if (!v || !v->clip) return;
  const double frames = static_cast<double>(v->clip->samples());
  const double at = std::isfinite(seconds) ? seconds * v->clip->frequency() : 0.0;
  v->position = std::clamp(at, 0.0, std::max(0.0, frames - 1.0));
}

void Mixer::Mix(std::span<float> out) {
  Sync();
  Lock lock(device_);
  MixLocked(out);
}

void Mixer::Advance(double seconds) {
  if (device_ != 0 || !(seconds > 0.0)) return;
  AdvanceAll(seconds);
}

void Mixer::SetClock(std::function<double()> clock) {
  if (device_ != 0) return;
  clock_ = std::move(clock);
  clockStarted_ = false;
}

void Mixer::FollowGameClock() {
  SetClock([] { return Time::unscaledTimeAsDouble(); });
}

int Mixer::voiceCount() {
  Lock lock(device_);
  return static_cast<int>(voices_.size() - freeSlots_.size());
}

int Mixer::playingCount() {
  Sync();
  Lock lock(device_);
  int n = 0;
  for (const Voice& v : voices_) n += v.inUse && v.playing && !v.paused;
  return n;
}

void Mixer::AdvanceVoice(Voice& v, double frames) {
  if (!v.playing || v.paused || !v.clip) return;
  const double length = static_cast<double>(v.clip->samples());
  v.position += frames;
  if (v.position < length) return;
  if (v.loop && length > 0.0) {
    v.position = std::fmod(v.position, length);
  } else {
    v.playing = false;
    v.position = 0.0;
  }
}

void Mixer::AdvanceAll(double seconds) {
  Lock lock(device_);
  for (Voice& v : voices_) {
    if (!v.inUse || !v.clip) continue;
    AdvanceVoice(v, seconds * v.clip->frequency() * v.pitch);
    v.appliedGain = v.volume;
  }
}

void Mixer::MixLocked(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const std::size_t frames = out.size() / kChannels;
  if (frames == 0) return;
  for (Voice& v : voices_) {
    if (!v.inUse || !v.clip) continue;
    // A stream does the work ahead of its first frame a slice at a time, playing or not.
    const bool prepared = !v.stream || v.stream->Prepare();
    if (!v.playing || v.paused) continue;
    const AudioClip& clip = *v.clip;
    const double step = static_cast<double>(v.pitch) * clip.frequency() / frequency_;
    const std::size_t length = clip.samples();
    if (length == 0) {
      v.playing = false;
      continue;
    }
    if (!clip.ready() || !prepared) {
      // Not built or prepared yet: silent, but time runs on as it would with sound.
      AdvanceVoice(v, step * static_cast<double>(frames));
      v.appliedGain = v.volume;
      continue;
    }
    const std::int16_t* pcm = clip.data().data();
    StreamWindow* stream = v.stream.get();
    const auto channels = static_cast<std::size_t>(clip.channels());
    // The samples of frame k: a pointer valid until the next call.
    const auto frame = [pcm, stream, channels](std::size_t k) {
      return stream ? stream->Frame(k) : pcm + k * channels;
    };
    const bool stereo = channels == 2;
    float gain = v.appliedGain;
    const float gainStep = (v.volume - v.appliedGain) / static_cast<float>(frames);
    for (std::size_t f = 0; f < frames; ++f) {
      const auto i = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      const std::size_t j = i + 1 < length ? i + 1 : (v.loop ? 0 : length);
      float left, right;
      const std::int16_t* a = frame(i);
      if (stereo) {
        const float l0 = AudioClip::ToFloat(a[0]), r0 = AudioClip::ToFloat(a[1]);
        const std::int16_t* b = j < length ? frame(j) : nullptr;
        const float l1 = b ? AudioClip::ToFloat(b[0]) : 0.0f;
        const float r1 = b ? AudioClip::ToFloat(b[1]) : 0.0f;
        left = l0 + (l1 - l0) * frac;
        right = r0 + (r1 - r0) * frac;
      } else {
        const float s0 = AudioClip::ToFloat(a[0]);
        const float s1 = j < length ? AudioClip::ToFloat(frame(j)[0]) : 0.0f;
        left = right = s0 + (s1 - s0) * frac;
      }
      gain += gainStep;
      out[2 * f] += left * gain;
      out[2 * f + 1] += right * gain;
      v.position += step;
      if (v.position >= static_cast<double>(length)) {
        if (v.loop) {
          v.position = std::fmod(v.position, static_cast<double>(length));
        } else {
          v.playing = false;
          v.position = 0.0;
          break;
        }
      }
    }
    v.appliedGain = v.volume;
  }
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace platform

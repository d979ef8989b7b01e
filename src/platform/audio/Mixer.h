#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip;
class StreamWindow;

// The game's mixer: a set of voices, each playing one clip at its own volume and pitch, summed
// into float stereo. With an output device the SDL audio callback pulls the mix; without one
// (no device, headless, tests) the mixer is "null": voices keep all their state and advance
// with a clock or with Advance(), and Mix() pulls output by hand.
//
// Every call below is made on the game thread. Calls that touch voices take the device lock
// for a few instructions, so they never race the callback; the callback itself never
// allocates or frees.
class Mixer {
 public:
  static constexpr int kFrequency = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 512;  // about 11 ms at 48 kHz

  // A voice handle; 0 is "no voice".
  using VoiceId = std::uint32_t;
  static constexpr VoiceId kNoVoice = 0;

  // A null mixer running at `frequency` frames per second.
  explicit Mixer(int frequency = kFrequency);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the default output device (float stereo, 48 kHz, small buffer). If there is none,
  // logs one warning and returns a null mixer that follows the game's unscaled time: the game
  // goes on silent.
  [[nodiscard]] static std::unique_ptr<Mixer> Open();
  // The same without waiting: a null mixer that follows the game's unscaled time at once, while
  // the game's worker opens the device (the probe takes a tenth of a second or more).
  [[nodiscard]] static std::unique_ptr<Mixer> OpenInBackground();
  // Starts opening the device on the game's worker (nothing if it has one or is opening one).
  // Every call below takes the device on as soon as it is open and carries the voices over;
  // until then the game runs silent. A failed open warns once, from the game thread.
  void OpenDeviceInBackground();
  // Takes the device on if the background open is over (the app calls this every frame).
  void Poll() { Sync(); }
  // Waits for the background open to end and takes the device on; true if there is one.
  bool WaitForDevice();

  // The mixer sources play through: the installed one, else a null mixer of the process that
  // follows the game's unscaled time.
  [[nodiscard]] static Mixer& Get();
  // Installs `mixer` as Get() (nullptr goes back to the built-in null mixer).
  static void Install(Mixer* mixer);

  [[nodiscard]] bool hasDevice() const { return device_ != 0; }
  [[nodiscard]] int frequency() const { return frequency_; }

  [[nodiscard]] VoiceId CreateVoice();
  void DestroyVoice(VoiceId voice);

  // Setting a clip stops the voice. The voice keeps the clip alive while it holds it; a streamed
  // clip gets a stream of its own for the voice here.
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip);
  void SetVolume(VoiceId voice, float volume);
  // Playback rate: 2 plays an octave up in half the time; below 0 counts as 0.
  void SetPitch(VoiceId voice, float pitch);
  void SetLoop(VoiceId voice, bool loop);

  // Plays from the start (restarts a voice that is playing).
  void Play(VoiceId voice);
  // Stops and rewinds.
  void Stop(VoiceId voice);
  // Holds the position; UnPause carries on from it.
  void Pause(VoiceId voice);
  void UnPause(VoiceId voice);

  // Playing and not paused. A clip that ends (without loop) stops by itself and rewinds.
  [[nodiscard]] bool IsPlaying(VoiceId voice);
  [[nodiscard]] bool IsPaused(VoiceId voice);
  // Position in the clip, seconds.
  [[nodiscard]] double Time(VoiceId voice);
  void SetTime(VoiceId voice, double seconds);

  // Mixes out.size() / 2 frames of interleaved stereo into `out` (overwriting it) and advances
  // every voice by as much. The device callback runs this; tests call it on a null mixer.
  void Mix(std::span<float> out);

  // Null mixer only: advances every voice by `seconds` as if that much had been mixed.
  void Advance(double seconds);
  // Null mixer only: a clock (seconds, never decreasing) that voices follow. Every call above
  // first advances the voices to the clock's present reading. An empty function stops it.
  void SetClock(std::function<double()> clock);
  // Null mixer only: follow the game's unscaled time (sound plays on while the game is paused).
  void FollowGameClock();

  // Goes dead when the mixer is destroyed, for holders of voices that may outlive it.
  [[nodiscard]] std::weak_ptr<const bool> lifeToken() const { return life_; }

  // How many voices exist and how many are playing (for tests and the debug overlay).
  [[nodiscard]] int voiceCount();
  [[nodiscard]] int playingCount();

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<StreamWindow> stream;  // a streamed clip's frames around the position
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool inUse = false;
    bool playing = false;
    bool paused = false;
    double position = 0.0;     // frames into the clip
    float appliedGain = 0.0f;  // the gain the last mixed block ended on (volume changes glide)
  };

  // Holds the device lock while alive (nothing on a null mixer).
  class Lock;
  // A device being opened on the worker.
  struct Opening;

  static void DeviceCallback(void* userdata, std::uint8_t* stream, int length);
  void MixLocked(std::span<float> out);
  void AdvanceAll(double seconds);  // takes the lock itself
  void Sync();
  void Adopt();
  // Opens the device paused, its callback bound to `mixer`; 0 (with the reason) if there is none.
  static std::uint32_t OpenDevice(Mixer* mixer, int& frequency, std::string& error);
  Voice* Find(VoiceId voice);
  static void AdvanceVoice(Voice& v, double frames);

  int frequency_;
  std::uint32_t device_ = 0;
  std::unique_ptr<Opening> opening_;
  std::vector<Voice> voices_;
  std::vector<std::uint32_t> freeSlots_;
  std::function<double()> clock_;
  double clockSeen_ = 0.0;
  bool clockStarted_ = false;
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace platform

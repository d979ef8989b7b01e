#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioStream;

// A named piece of sound: 16-bit PCM frames, mono or interleaved stereo, at the clip's own rate
// (half the memory of float samples, and what sound cards play). A clip never changes once it
// is ready. A pending clip knows its length up front and gets its
// samples later from one writer (a worker building music); until MarkReady it plays as silence.
// A deferred clip is made by its recipe the first time anything asks for its samples or its
// shape (on whichever thread asks first; a second asker waits for the first), or ahead of time
// with Prepare(). A streamed clip holds no samples: every voice that plays it reads a stream of
// its own, made as it plays.
class AudioClip {
 public:
  // Float samples (-1..1, beyond that clipped) are rounded to 16 bits.
  AudioClip(std::string name, int channels, int frequency, std::span<const float> samples);
  AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // A clip of `frames` silent frames whose samples are written through pendingData() and then
  // published with MarkReady().
  [[nodiscard]] static std::shared_ptr<AudioClip> CreatePending(std::string name, int channels,
                                                                int frequency, std::size_t frames);

  // A clip that `make` builds when it is first needed; a recipe that gives nothing leaves an
  // empty clip.
  [[nodiscard]] static std::shared_ptr<AudioClip> CreateDeferred(
      std::string name, std::function<std::shared_ptr<AudioClip>()> make);

  // A clip of `frames` frames made as it plays: `open` gives each player a stream of its own.
  [[nodiscard]] static std::shared_ptr<AudioClip> CreateStreamed(
      std::string name, int channels, int frequency, std::size_t frames,
      std::function<std::unique_ptr<AudioStream>()> open);

  // Makes a deferred clip now if it is not made yet (nothing for any other clip).
  void Prepare() const {
    if (!made_.load(std::memory_order_acquire)) Make();
  }

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int channels() const {
    Prepare();
    return channels_;
  }
  [[nodiscard]] int frequency() const {
    Prepare();
    return frequency_;
  }
  // Length in frames (one frame holds a sample per channel).
  [[nodiscard]] std::size_t samples() const {
    Prepare();
    return frames_;
  }
  // Length in seconds.
  [[nodiscard]] float length() const {
    Prepare();
    return static_cast<float>(static_cast<double>(frames_) / frequency_);
  }
  // Samples can be read: never makes a deferred clip, so the audio thread may ask.
  [[nodiscard]] bool ready() const { return ready_.load(std::memory_order_acquire); }
  [[nodiscard]] bool streamed() const { return static_cast<bool>(open_); }
  // A new stream of a streamed clip, at its start (nullptr for any other clip).
  [[nodiscard]] std::unique_ptr<AudioStream> OpenStream() const;
  // Interleaved samples; read them only when ready(). Empty for a streamed clip.
  [[nodiscard]] std::span<const std::int16_t> data() const {
    Prepare();
    return samples_;
  }

  // The writer's view of a pending clip; valid until MarkReady.
  [[nodiscard]] std::span<std::int16_t> pendingData() { return samples_; }

  // 16-bit sample ↔ float (full scale 1.0 = 32768).
  [[nodiscard]] static std::int16_t ToPcm(float sample);
  [[nodiscard]] static constexpr float ToFloat(std::int16_t sample) {
    return static_cast<float>(sample) * (1.0f / 32768.0f);
  }
  void MarkReady() { ready_.store(true, std::memory_order_release); }

  // Calls `visit` with every interleaved sample, in blocks, in order (a streamed clip is read
  // through once).
  void ForEachBlock(const std::function<void(std::span<const std::int16_t>)>& visit) const;

  // Largest absolute sample and root mean square over all samples (0 for an empty clip); a
  // streamed clip is read through once for them.
  [[nodiscard]] float Peak() const;
  [[nodiscard]] float Rms() const;

 private:
  struct PendingTag {};
  struct DeferredTag {};
  struct StreamedTag {};

 public:
  // Used by CreatePending, CreateDeferred and CreateStreamed only (the tags cannot be named
  // outside).
  AudioClip(PendingTag, std::string name, int channels, int frequency, std::size_t frames);
  AudioClip(DeferredTag, std::string name, std::function<std::shared_ptr<AudioClip>()> make);
  AudioClip(StreamedTag, std::string name, int channels, int frequency, std::size_t frames,
            std::function<std::unique_ptr<AudioStream>()> open);

 private:
  void Make() const;

  std::string name_;
  // Written once by Make() for a deferred clip, before made_ is set.
  mutable int channels_;
  mutable int frequency_;
  mutable std::size_t frames_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::atomic<bool> ready_{false};
  mutable std::atomic<bool> made_{true};
  mutable std::once_flag makeOnce_;
  std::function<std::shared_ptr<AudioClip>()> make_;
  std::function<std::unique_ptr<AudioStream>()> open_;
};

}  // namespace platform

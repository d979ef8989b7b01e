/*
 * Holds a sound as 16-bit samples and builds it in one of four ways: from an array, as a pending
 * clip of known length, as a deferred clip whose maker runs later, or as a stream that is opened
 * when read. ready_ is raised once a clip's contents can be used, and ForEachBlock, on which Peak
 * and Rms rest, visits nothing before that.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/audio/AudioStream.h"

namespace platform {

namespace {

int CheckedChannels(int channels) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip: 1 or 2 channels");
  return channels;
}

int CheckedFrequency(int frequency) {
  if (frequency <= 0) throw std::invalid_argument("AudioClip: frequency must be positive");
  return frequency;
}

}  // namespace

std::int16_t AudioClip::ToPcm(float sample) {
  // NaN would pass both range checks below and reach a cast with no defined result.
  if (std::isnan(sample)) return 0;
  const float v = std::nearbyint(sample * 32768.0f);
  if (v <= -32768.0f) return -32768;
  return v >= 32767.0f ? std::int16_t{32767} : static_cast<std::int16_t>(v);
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::span<const float> samples)
    : AudioClip(std::move(name), channels, frequency, [&] {
        // The conversion runs before the constructor it delegates to, which does the checks and
        // raises ready_.
        std::vector<std::int16_t> pcm(samples.size());
        std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm);
        return pcm;
      }()) {}

// frames_ is counted from the parameter, so it has to be initialised before samples_ moves the
// data away.
AudioClip::AudioClip(std::string name, int channels, int frequency,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(CheckedChannels(channels)),
      frequency_(CheckedFrequency(frequency)),
      frames_(samples.size() / static_cast<std::size_t>(channels)),
      samples_(std::move(samples)) {
  // Five stereo samples make 2 frames, so 4 samples stay.
  samples_.resize(frames_ * static_cast<std::size_t>(channels_));  // drop a partial last frame
  // Release order publishes the samples together with the flag: a thread that sees true through an
  // acquire load sees them too.
  ready_.store(true, std::memory_order_release);
}

// Starts as silence of the full length. Unlike the array constructor it does not raise ready_.
AudioClip::AudioClip(PendingTag, std::string name, int channels, int frequency, std::size_t frames)
    : name_(std::move(name)),
      channels_(CheckedChannels(channels)),
      frequency_(CheckedFrequency(frequency)),
      frames_(frames),
      samples_(frames * static_cast<std::size_t>(channels), 0) {}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name, int channels, int frequency,
                                                    std::size_t frames) {
  return std::make_shared<AudioClip>(PendingTag{}, std::move(name), channels, frequency, frames);
}

// One channel, 48000 and no frames are placeholders until Make copies the real values over them.
AudioClip::AudioClip(DeferredTag, std::string name,
                     std::function<std::shared_ptr<AudioClip>()> make)
    : name_(std::move(name)),
      channels_(1),
      frequency_(48000),
      frames_(0),
      made_(false),
      make_(std::move(make)) {}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(
    std::string name, std::function<std::shared_ptr<AudioClip>()> make) {
  return std::make_shared<AudioClip>(DeferredTag{}, std::move(name), std::move(make));
}

AudioClip::AudioClip(StreamedTag, std::string name, int channels, int frequency, std::size_t frames,
                     std::function<std::unique_ptr<AudioStream>()> open)
    : name_(std::move(name)),
      channels_(CheckedChannels(channels)),
      frequency_(CheckedFrequency(frequency)),
      frames_(frames),
      open_(std::move(open)) {
  // Ready at once: the format and length are given, and samples_ stays empty because the data
  // comes from open_.
  ready_.store(true, std::memory_order_release);
}

std::shared_ptr<AudioClip> AudioClip::CreateStreamed(
    std::string name, int channels, int frequency, std::size_t frames,
    std::function<std::unique_ptr<AudioStream>()> open) {
  return std::make_shared<AudioClip>(StreamedTag{}, std::move(name), channels, frequency, frames,
                                     std::move(open));
}

// Null for a clip that was not built with an opener.
std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
  return open_ ? open_() : nullptr;
}

void AudioClip::ForEachBlock(
    const std::function<void(std::span<const std::int16_t>)>& visit) const {
  Prepare();
  if (!ready()) return;
  if (!streamed()) {
    visit(samples_);
    return;
  }
  const std::unique_ptr<AudioStream> stream = OpenStream();
  if (!stream) return;
  const auto channels = static_cast<std::size_t>(channels_);
  constexpr std::size_t kBlock = 4096;
  std::vector<std::int16_t> block(kBlock * channels);
  // For 10000 frames the blocks are 4096, 4096 and 1808 frames. The buffer is reused, so a visitor
  // must not keep the span after it returns.
  for (std::size_t at = 0; at < frames_; at += kBlock) {
    const std::size_t n = std::min(kBlock, frames_ - at);
    stream->Read(block.data(), n);
    // Read counts frames, but the span counts samples, hence the factor.
    visit({block.data(), n * channels});
  }
}

void AudioClip::Make() const {
  // Concurrent callers wait here until the first one has finished. If the maker throws, the
  // once-flag stays unset and the next call tries again.
  std::call_once(makeOnce_, [this] {
    // A missing maker or a null result leaves the empty placeholder, which is still marked ready
    // below, so nobody waits for it forever.
    if (const std::shared_ptr<AudioClip> made = make_ ? make_() : nullptr) {
      made->Prepare();
      channels_ = made->channels_;
      frequency_ = made->frequency_;
      frames_ = made->frames_;
      // Empties the made clip, so the maker must return one that nobody else plays.
      samples_ = std::move(made->samples_);
    }
    ready_.store(true, std::memory_order_release);
    // Raised last, so whoever sees made_ through an acquire load also sees ready_ and the copied
    // fields.
    made_.store(true, std::memory_order_release);
  });
}

float AudioClip::Peak() const {
  int peak = 0;
  ForEachBlock([&peak](std::span<const std::int16_t> block) {
    // Widened to int first, because 32768, the size of the lowest sample, does not fit 16 bits.
    // That sample gives a peak of exactly 1.
    for (std::int16_t s : block) peak = std::max(peak, std::abs(static_cast<int>(s)));
  });
  return static_cast<float>(peak) / 32768.0f;
}

float AudioClip::Rms() const {
  double sum = 0.0;
  std::size_t count = 0;
  ForEachBlock([&](std::span<const std::int16_t> block) {
    for (std::int16_t s : block) sum += static_cast<double>(ToFloat(s)) * ToFloat(s);
    // Counts samples, not frames, so stereo is averaged over both channels. A clip with none
    // returns 0 instead of dividing by zero.
    count += block.size();
  });
  return count == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

}  // namespace platform

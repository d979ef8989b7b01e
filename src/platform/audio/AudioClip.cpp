#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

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

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(CheckedChannels(channels)),
      frequency_(CheckedFrequency(frequency)),
      frames_(samples.size() / static_cast<std::size_t>(channels)),
      samples_(std::move(samples)) {
  samples_.resize(frames_ * static_cast<std::size_t>(channels_));  // drop a partial last frame
  ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(PendingTag, std::string name, int channels, int frequency, std::size_t frames)
    : name_(std::move(name)),
      channels_(CheckedChannels(channels)),
      frequency_(CheckedFrequency(frequency)),
      frames_(frames),
      samples_(frames * static_cast<std::size_t>(channels), 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name, int channels, int frequency,
                                                    std::size_t frames) {
  return std::make_shared<AudioClip>(PendingTag{}, std::move(name), channels, frequency, frames);
}

float AudioClip::Peak() const {
  if (!ready()) return 0.0f;
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Rms() const {
  if (!ready() || samples_.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

}  // namespace platform

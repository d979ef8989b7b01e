#include "platform/audio/AudioStream.h"

#include <algorithm>

namespace platform {

StreamWindow::StreamWindow(std::unique_ptr<AudioStream> stream, std::size_t length, int channels)
    : stream_(std::move(stream)),
      length_(std::max<std::size_t>(length, 1)),
      channels_(static_cast<std::size_t>(channels)),
      buffer_((kBlock + 1) * channels_, 0) {}

const std::int16_t* StreamWindow::Frame(std::size_t k) {
  k %= length_;
  std::size_t ahead = (k + length_ - first_) % length_;
  if (ahead < count_) return &buffer_[ahead * channels_];
  if (count_ == 0 || ahead >= count_ + kBlock) {
    // A jump (back, or far ahead): start the window at k.
    stream_->Seek(k);
    stream_->Read(buffer_.data(), kBlock + 1);
    first_ = k;
    count_ = kBlock + 1;
    return buffer_.data();
  }
  // Just ahead: keep the last frame (the one before k, for interpolation) and read on.
  while (ahead >= count_) {
    std::copy_n(&buffer_[(count_ - 1) * channels_], channels_, buffer_.data());
    first_ = (first_ + count_ - 1) % length_;
    stream_->Read(&buffer_[channels_], kBlock);
    count_ = kBlock + 1;
    ahead = (k + length_ - first_) % length_;
  }
  return &buffer_[ahead * channels_];
}

}  // namespace platform

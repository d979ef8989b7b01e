#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A looping sound made as it plays, for sounds too long to hold whole (music): interleaved
// 16-bit frames of a loop of known length, read a block at a time, going round to the first
// frame after the last. Reading and seeking never allocate, so the audio thread may do both.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Writes the next `frames` frames (frames × channels samples) to `out`.
  virtual void Read(std::int16_t* out, std::size_t frames) = 0;
  // The next Read starts at `frame` of the loop (below its length).
  virtual void Seek(std::size_t frame) = 0;
  // Does a short slice (a millisecond or two) of the work a stream must do before its first
  // frame; true once none is left. Read and Seek do whatever is left themselves.
  virtual bool Prepare() { return true; }
};

// A mixer voice's view of its stream: the frames around the voice's position, in a small window
// that reads the stream on as the position moves forward (round the loop included) and seeks it
// when the position jumps.
class StreamWindow {
 public:
  StreamWindow(std::unique_ptr<AudioStream> stream, std::size_t length, int channels);

  // The samples (one per channel) of frame `k` of the loop, k below its length. Valid until the
  // next call.
  [[nodiscard]] const std::int16_t* Frame(std::size_t k);
  // A slice of the stream's work ahead of its first frame; true once it can play at no more
  // than its usual cost.
  bool Prepare() { return prepared_ || (prepared_ = stream_->Prepare()); }

 private:
  static constexpr std::size_t kBlock = 1024;

  std::unique_ptr<AudioStream> stream_;
  std::size_t length_;
  std::size_t channels_;
  std::vector<std::int16_t> buffer_;  // kBlock + 1 frames
  std::size_t first_ = 0;             // loop frame of buffer_'s first frame
  std::size_t count_ = 0;             // frames held
  bool prepared_ = false;
};

}  // namespace platform

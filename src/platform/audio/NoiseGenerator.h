#pragma once

#include <cstdint>

namespace platform {

// A tiny deterministic noise source for synthesis (xorshift), so every build of a clip gives the
// same samples. White noise, and pink noise (softer, more "roar" than "hiss").
class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}

  // Uniform in -1..1.
  float White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
  }

  // Roughly -1..1, with a -3 dB per octave slope.
  float Pink() {
    const float w = White();
    b0_ = 0.99765f * b0_ + w * 0.0990460f;
    b1_ = 0.96300f * b1_ + w * 0.2965164f;
    b2_ = 0.57000f * b2_ + w * 1.0526913f;
    return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
  }

 private:
  std::uint32_t state_;
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

}  // namespace platform

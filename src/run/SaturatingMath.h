#pragma once

#include <cstdint>
#include <limits>

namespace quorvel {

// Score arithmetic that sticks at the ends of int instead of wrapping: a long run, a big
// multiplier or a run's stars on top of a huge score must never turn the score negative.
[[nodiscard]] constexpr int ClampToInt(std::int64_t value) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(value < lo ? lo : (value > hi ? hi : value));
}

[[nodiscard]] constexpr int SaturatingAdd(int a, int b) {
  return ClampToInt(static_cast<std::int64_t>(a) + b);
}

[[nodiscard]] constexpr int SaturatingMultiply(int a, int b) {
  return ClampToInt(static_cast<std::int64_t>(a) * b);
}

}  // namespace quorvel

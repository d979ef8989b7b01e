/*
 * Draws go to the installed source if there is one, else to a generator seeded with 1, so an
 * unseeded run repeats its sequence.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace platform {
namespace {

SeededRandomSource& DefaultSource() {
  static SeededRandomSource source(1);
  return source;
}

RandomSource*& Installed() {
  static RandomSource* installed = nullptr;
  return installed;
}

}  // namespace

int SeededRandomSource::RangeInt(int lo, int hi) {
  if (hi <= lo) return lo;
  // The distribution includes both ends, so hi - 1 keeps hi out: RangeInt(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<long long> d(lo, static_cast<long long>(hi) - 1);
  return static_cast<int>(d(engine_));
}

float SeededRandomSource::RangeFloat(float lo, float hi) {
  if (hi == lo) return lo;
  // A 24-bit draw over the closed interval, so both bounds can come up.
  std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
  float t = static_cast<float>(d(engine_)) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * t;
}

Vector2 Random::insideUnitCircle() {
  float angle = Range(0.0f, 2.0f * kPi);
  // The root spreads points evenly by area: a quarter of them fall within radius 0.5, which is a
  // quarter of the disc.
  float radius = std::sqrt(Range(0.0f, 1.0f));
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

void Random::InitState(std::uint64_t seed) {
  DefaultSource().Seed(seed);
  Installed() = nullptr;
}

void Random::SetSource(RandomSource* source) {
  Installed() = source;
}

RandomSource& Random::Source() {
  RandomSource* s = Installed();
  return s ? *s : DefaultSource();
}

}  // namespace platform

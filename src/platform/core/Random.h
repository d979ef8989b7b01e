#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "platform/core/Math.h"

namespace platform {

// Where chance comes from. The default draws from one seedable generator; tests install a
// scripted source to pin the draws a behaviour makes.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // lo included, hi excluded; lo when hi <= lo.
  virtual int RangeInt(int lo, int hi) = 0;
  // Both bounds included.
  virtual float RangeFloat(float lo, float hi) = 0;
};

class SeededRandomSource final : public RandomSource {
 public:
  explicit SeededRandomSource(std::uint64_t seed = 1) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  int RangeInt(int lo, int hi) override;
  float RangeFloat(float lo, float hi) override;

 private:
  std::mt19937_64 engine_;
};

// The game's dice. Static front of the installed source.
class Random {
 public:
  static int Range(int lo, int hi) { return Source().RangeInt(lo, hi); }
  static float Range(float lo, float hi) { return Source().RangeFloat(lo, hi); }
  // 0..1, both included.
  static float value() { return Source().RangeFloat(0.0f, 1.0f); }
  // A uniform point in the unit disc.
  static Vector2 insideUnitCircle();
  // Reseeds the default generator (and goes back to it if a script was installed).
  static void InitState(std::uint64_t seed);
  // Installs a source for tests; nullptr goes back to the default generator.
  static void SetSource(RandomSource* source);
  static RandomSource& Source();
};

}  // namespace platform

#pragma once

#include <deque>
#include <utility>

#include "platform/core/Random.h"

namespace ufotest {

// Pins the dice: each float draw takes the next scripted fraction t and returns lo + (hi - lo) t
// (0.5 once the script runs out); integer draws return lo. Installed for its own life.
class UfoDice : public platform::RandomSource {
 public:
  explicit UfoDice(std::deque<float> fractions = {}) : fractions_(std::move(fractions)) {
    platform::Random::SetSource(this);
  }
  ~UfoDice() override { platform::Random::SetSource(nullptr); }
  UfoDice(const UfoDice&) = delete;
  UfoDice& operator=(const UfoDice&) = delete;

  void Push(float t) { fractions_.push_back(t); }
  int RangeInt(int lo, int /*hi*/) override { return lo; }
  float RangeFloat(float lo, float hi) override {
    float t = 0.5f;
    if (!fractions_.empty()) {
      t = fractions_.front();
      fractions_.pop_front();
    }
    return lo + (hi - lo) * t;
  }
  [[nodiscard]] size_t left() const { return fractions_.size(); }

 private:
  std::deque<float> fractions_;
};

}  // namespace ufotest

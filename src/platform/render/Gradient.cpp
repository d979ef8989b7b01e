/*
 * Sorts colour and alpha keys by time and blends each list on its own. Locate relies on the order
 * SetKeys leaves, as it looks for the first key later than t.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace platform {

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colors_ = std::move(colors);
  alphas_ = std::move(alphas);
  // Stability lets two keys at one time form a hard step: with times 0, 0.5, 0.5 and 1, values
  // just under 0.5 blend toward the second key, and 0.5 itself reads the third.
  std::stable_sort(colors_.begin(), colors_.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphas_.begin(), alphas_.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
}

namespace {

// Index of the key at or before t and the blend toward the next, for keys sorted by time.
template <class K>
std::pair<std::size_t, float> Locate(const std::vector<K>& keys, float t) {
  // The list must not be empty; Evaluate checks that before calling.
  if (t <= keys.front().time) return {0, 0.0f};
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    if (t < keys[i + 1].time) {
      const float span = keys[i + 1].time - keys[i].time;
      return {i, span > 0 ? (t - keys[i].time) / span : 0.0f};
    }
  }
  return {keys.size() - 1, 0.0f};
}

}  // namespace

Color Gradient::Evaluate(float t) const {
  t = math::Clamp01(t);
  Color c = Color::white();
  if (!colors_.empty()) {
    auto [i, f] = Locate(colors_, t);
    const Color a = colors_[i].color;
    const Color b = i + 1 < colors_.size() ? colors_[i + 1].color : a;
    // The alpha inside a colour key is ignored; only the alpha keys set it.
    c = {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1};
  }
  if (!alphas_.empty()) {
    auto [i, f] = Locate(alphas_, t);
    const float a = alphas_[i].alpha;
    const float b = i + 1 < alphas_.size() ? alphas_[i + 1].alpha : a;
    c.a = a + (b - a) * f;
  }
  return c;
}

}  // namespace platform

#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace platform {
class AudioClip;
}

namespace quorvel {

// The recipes behind every sound effect of the game: each name of SoundNames (music aside) is
// synthesised here from oscillators, noise and filters, the same samples on every build.
class SoundRecipes {
 public:
  static constexpr int kSampleRate = 48000;

  // Every effect name that has a recipe, in a fixed order.
  [[nodiscard]] static std::span<const std::string_view> EffectNames();
  // Synthesises the effect; nullptr for a name without a recipe.
  [[nodiscard]] static std::shared_ptr<platform::AudioClip> MakeEffect(std::string_view name);
};

}  // namespace quorvel

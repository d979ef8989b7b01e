#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/render/ColorAdjustments.h"

namespace platform {

class WorldRenderer;

// The bloom of the post-processing: how strongly the blurred glow layer (outlines and
// particles) is added onto the picture; 0 adds nothing.
struct BloomSettings {
  bool active = true;
  float intensity = 0;
};

// The effects a volume carries; an effect that is absent does nothing.
struct VolumeProfile {
  std::optional<BloomSettings> bloom = BloomSettings{};
  std::optional<ColorAdjustments> colorAdjustments = ColorAdjustments{};

  [[nodiscard]] BloomSettings* TryGetBloom() { return bloom ? &*bloom : nullptr; }
  [[nodiscard]] ColorAdjustments* TryGetColorAdjustments() {
    return colorAdjustments ? &*colorAdjustments : nullptr;
  }
};

// A global post-processing volume. The world renderer applies the most recently enabled one.
class PostProcessVolume : public Component {
 public:
  ~PostProcessVolume() override;

  VolumeProfile profile;

  // What the renderer applies: the bloom intensity and colour adjustment this volume gives.
  [[nodiscard]] float bloomIntensity() const;
  [[nodiscard]] ColorAdjustments adjustments() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class WorldRenderer;
  WorldRenderer* registry_ = nullptr;
  int registryIndex_ = -1;
};

}  // namespace platform

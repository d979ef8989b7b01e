#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class PostProcessVolume;
class Slider;
struct BloomSettings;
struct ColorAdjustments;
}  // namespace platform

namespace quorvel {

// The ambiance settings: bloom, saturation and hue shift of the post-processing, each a slider
// and a setting. The stored values come back shortly after each load; once a slider's listener
// is installed, every move applies and stores its value.
class AmbianceManagers : public platform::Component {
 public:
  static constexpr float kLoadDelay = 0.4f;

  platform::Ref<platform::PostProcessVolume> volume;
  platform::ColorAdjustments* colorAdjustments = nullptr;  // looked up on the first frame
  platform::BloomSettings* bloom = nullptr;                // looked up on the first frame
  platform::Ref<platform::Slider> bloomSlider;
  platform::Ref<platform::Slider> saturationSlider;
  platform::Ref<platform::Slider> hueSlider;

  void Start() override;
  void LoadAmbiance();

  // Listener installers for scene events; the argument is not read.
  void Bloom(float v);
  void Saturation(int v);
  void Hue(int v);

 private:
  platform::Routine LoadLater();
  [[nodiscard]] platform::BloomSettings& BloomOverride() const;
  [[nodiscard]] platform::ColorAdjustments& Adjustments() const;
};

}  // namespace quorvel

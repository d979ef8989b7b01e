#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace platform {
class Dropdown;
class Material;
class Slider;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

// Two look settings: the nebula behind the field (blue, red or none; "Nebula") and the opacity
// of the star layer ("Stars", its shared material's "_Alpha"). Applied 0.2 s of scaled time
// after the start, and every later change at once.
class SettingsManager : public platform::Component {
 public:
  static constexpr float kApplyWait = 0.2f;
  enum Nebula : int { kBlue = 0, kRed = 1, kNone = 2 };

  platform::Ref<platform::Dropdown> backgroundDropdown;
  platform::Ref<platform::SpriteRenderer> background;
  platform::Sprite blueNebula, redNebula;
  std::shared_ptr<platform::Material> blueMat, redMat;
  platform::Ref<platform::Slider> starsSlider;
  std::shared_ptr<platform::Material> starsMat;

  // Each call adds one more listener to its control.
  void BackgroundChanger();
  void StarsChanger();

  // The nebula table: 0 blue, 1 red, 2 nothing drawn, any other value changes nothing.
  void HandleDropdownValue(int value);

  void Start() override;

 private:
  platform::Routine GetValues();
  void SetStarsAlpha(float v);
};

}  // namespace quorvel

#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Slider;
class Transform;
}  // namespace platform

namespace quorvel {

// The audio settings and the music calls of the menu: three volume sliders stored under their
// keys and applied to the sound groups (the effects volume also to the pooled seekers' own
// sources), the menu music on the first frame, and the reset of every setting.
class AudioManager : public platform::Component {
 public:
  // One stored volume and the sound groups it sets, in order.
  struct VolumeSetting {
    std::string_view key;
    std::span<const std::string_view> groups;
  };
  // "Themes", "GUI", "Vfx" in that order.
  [[nodiscard]] static std::span<const VolumeSetting> VolumeTable();
  // What a stored or slider volume gives the mixer: never NaN, never below 0 or above 1.
  [[nodiscard]] static float MixerVolume(float v);

  static constexpr float kSeekersWait = 0.3f;

  platform::Ref<platform::Slider> themesSlider;
  platform::Ref<platform::Slider> guiSlider;
  platform::Ref<platform::Slider> vfxSlider;
  platform::Ref<platform::Transform> seekerHolder;
  std::vector<platform::GameObject*> seekersList;

  void PlayMenu();
  void StopMenu();
  void PlayMainTheme();
  void StopMainTheme();
  // Each call adds one more listener to its slider.
  void ThemeChanger();
  void GUIChanger();
  void VfxChanger();
  // Empties the settings (not the save file nor the credentials) and reloads the game.
  void ResetSettings();

  void Start() override;

 private:
  void GetValues();
  void UpdateSounds();
  void SetSeekers(float v);
  static void Apply(const VolumeSetting& setting, float v);
  platform::Routine GetSeekersRoutine();
};

}  // namespace quorvel

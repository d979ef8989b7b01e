/*
 * Applies the stored background and star opacity after a short wait, then each later change as its
 * control reports it. Startup and the listeners share HandleDropdownValue and SetStarsAlpha, so a
 * value looks the same whether loaded or just chosen.
 */
#include "menus/SettingsManager.h"

#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "progress/PreferenceKeys.h"

namespace quorvel {

using platform::Preferences;

namespace {

platform::Material& Required(const std::shared_ptr<platform::Material>& m) {
  if (!m) throw platform::MissingReference("SettingsManager: missing star-layer material");
  return *m;
}

}  // namespace

void SettingsManager::HandleDropdownValue(int value) {
  // Each handled case sets sprite and material as a pair, so one nebula's picture is not left with
  // the other's material.
  switch (value) {
    case kBlue:
      background->sprite = blueNebula;
      background->sharedMaterial = blueMat;
      break;
    case kRed:
      background->sprite = redNebula;
      background->sharedMaterial = redMat;
      break;
    case kNone:
      background->sprite = {};
      background->sharedMaterial = nullptr;
      break;
    default:
      break;
  }
}

void SettingsManager::SetStarsAlpha(float v) {
  // The material is shared, so whatever else draws with it takes the new opacity too.
  Required(starsMat).SetFloat(platform::Material::kAlpha, v);
}

void SettingsManager::BackgroundChanger() {
  backgroundDropdown->onValueChanged.AddListener([this](int v) {
    Preferences::SetInt(PreferenceKeys::kNebula, v);
    HandleDropdownValue(v);
  });
}

void SettingsManager::StarsChanger() {
  starsSlider->onValueChanged.AddListener([this](float v) {
    Preferences::SetFloat(PreferenceKeys::kStars, v);
    SetStarsAlpha(v);
  });
}

void SettingsManager::Start() {
  StartRoutine(GetValues());
}

platform::Routine SettingsManager::GetValues() {
  co_await platform::Seconds{kApplyWait};
  const int n = Preferences::GetInt(PreferenceKeys::kNebula);
  backgroundDropdown->SetValue(n);
  // Called directly because the dropdown has this class's listener only once BackgroundChanger has
  // run.
  HandleDropdownValue(n);
  const float s = Preferences::GetFloat(PreferenceKeys::kStars);
  // A missing star material throws here, after the background is applied and before the slider is
  // set.
  SetStarsAlpha(s);
  starsSlider->SetValue(s);
}

}  // namespace quorvel

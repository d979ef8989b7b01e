/*
 * Applies the stored camera size on enabling and mirrors it in the slider, whose listener applies
 * and stores later moves.
 */
#include "menus/CameraSettings.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Slider.h"
#include "progress/PreferenceKeys.h"

namespace quorvel {

using platform::Preferences;

float CameraSettings::ViewSize(float v) {
  // Infinity fails this test as well and gives kMinSize.
  return std::isfinite(v) && v > 0 ? v : kMinSize;
}

void CameraSettings::CameraChanger() {
  cameraSlider->onValueChanged.AddListener([this](float v) {
    _camera->orthographicSize = ViewSize(v);
    Preferences::SetFloat(PreferenceKeys::kCamera, v);
  });
}

void CameraSettings::OnEnable() {
  const float stored = Preferences::GetFloat(PreferenceKeys::kCamera);
  _camera->orthographicSize = ViewSize(stored);
  // The size read back is the stored one; a stored NaN is brought back like a missing key.
  const float x = std::isnan(stored) ? kMinSize - 1 : stored;
  // A stored 10 becomes 8.5 and a 0 becomes 6, both written back. NaN was mapped to 5 above to
  // reach the lower branch, since NaN itself would satisfy neither comparison.
  if (x > kMaxSize) {
    _camera->orthographicSize = kMaxSize;
    Preferences::SetFloat(PreferenceKeys::kCamera, kMaxSize);
  } else if (x < kMinSize) {
    _camera->orthographicSize = kMinSize;
    Preferences::SetFloat(PreferenceKeys::kCamera, kMinSize);
  }
  cameraSlider->SetValue(Preferences::GetFloat(PreferenceKeys::kCamera));
}

}  // namespace quorvel

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class Slider;
}  // namespace platform

namespace quorvel {

// The zoom setting: at each activation the camera takes the stored "Camera" size, kept between
// kMinSize and kMaxSize (a missing key reads 0 and becomes kMinSize, stored); its slider changes
// it live.
class CameraSettings : public platform::Component {
 public:
  static constexpr float kMinSize = 6.0f;
  static constexpr float kMaxSize = 8.5f;

  platform::Ref<platform::Camera> _camera;
  platform::Ref<platform::Slider> cameraSlider;

  // What a size gives the camera: a NaN or a size that is not positive is kMinSize; any other
  // value passes (the slider's range bounds it).
  [[nodiscard]] static float ViewSize(float v);

  // Bound in the scene: each call adds one more listener to the slider.
  void CameraChanger();

  void OnEnable() override;
};

}  // namespace quorvel

#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace platform {
class Camera;
}

namespace quorvel {

// The opening zoom: at every start of the game the view widens from startSize to endSize over
// `duration` seconds of scaled time, then the component switches itself off.
class CameraSizeAdjuster : public platform::Component {
 public:
  static constexpr std::string_view kNoCamera = "No se ha asignado una cámara.";

  platform::Camera* cameraToAdjust = nullptr;  // logged, not thrown, when missing
  float startSize = 6.0f;
  float endSize = 8.5f;
  float duration = 2.0f;

  [[nodiscard]] float elapsedTime() const { return elapsedTime_; }
  // startSize + (endSize - startSize) × clamp(elapsed / duration, 0, 1).
  [[nodiscard]] float SizeAt(float elapsed) const;

  void Start() override;
  void Update() override;

 private:
  float elapsedTime_ = 0;
};

}  // namespace quorvel

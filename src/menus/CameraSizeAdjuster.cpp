/*
 * Interpolates the camera's size from accumulated frame time until the duration is reached.
 */
#include "menus/CameraSizeAdjuster.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace quorvel {

float CameraSizeAdjuster::SizeAt(float elapsed) const {
  // A duration of 0 or less counts as already over.
  const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  // With the defaults, 0.5 s gives t = 0.25 and a size of 6 + 2.5 × 0.25 = 6.625.
  return startSize + (endSize - startSize) * t;
}

void CameraSizeAdjuster::Start() {
  if (!cameraToAdjust) {
    platform::Log::Error(std::string(kNoCamera));
    return;
  }
  cameraToAdjust->orthographicSize = startSize;
}

void CameraSizeAdjuster::Update() {
  if (!cameraToAdjust) return;
  elapsedTime_ += platform::Time::deltaTime();
  cameraToAdjust->orthographicSize = SizeAt(elapsedTime_);
  // Tested after the size is written, so the last frame, clamped to t = 1, still lands on endSize.
  if (elapsedTime_ >= duration) SetEnabled(false);
}

}  // namespace quorvel

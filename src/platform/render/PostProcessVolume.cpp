/*
 * Enrols the volume with the scene's WorldRenderer while it is enabled, and turns its optional
 * profile entries into plain values.
 */
#include "platform/render/PostProcessVolume.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/WorldRenderer.h"

namespace platform {

PostProcessVolume::~PostProcessVolume() {
  if (registry_) registry_->Remove(*this);
}

float PostProcessVolume::bloomIntensity() const {
  // Negative intensities are clamped, so -0.5 gives 0, the same as an absent or inactive bloom.
  return profile.bloom && profile.bloom->active ? std::max(0.0f, profile.bloom->intensity) : 0.0f;
}

ColorAdjustments PostProcessVolume::adjustments() const {
  return profile.colorAdjustments ? *profile.colorAdjustments : ColorAdjustments{false, 0, 0};
}

void PostProcessVolume::OnEnable() {
  scene().System<WorldRenderer>().Add(*this);
}

void PostProcessVolume::OnDisable() {
  if (registry_) registry_->Remove(*this);
}

}  // namespace platform

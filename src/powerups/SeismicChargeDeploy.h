#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Transform;
}

namespace quorvel {

class Charge;

// The seismic charge being dropped: a screen feedback, the pause control locked, and a scale
// pulse (swell, shrink, a smaller swell, shrink) before its blast ring starts.
class SeismicChargeDeploy : public platform::Component {
 public:
  float scale1 = 1.1f;
  float scale2 = 0.2f;
  float duration = 1.0f;  // each of the pulse's four phases lasts half of it
  platform::Ref<Charge> charge;
  platform::Ref<platform::Transform> chargeSprite;
  platform::Vector3 zeroScale;
  platform::Vector3 firstScale;
  platform::Vector3 secondScale;
  bool isScaling = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  platform::Routine ScaleObject();
  platform::Routine Scale(platform::Vector3 start, platform::Vector3 end, float duration);
};

}  // namespace quorvel

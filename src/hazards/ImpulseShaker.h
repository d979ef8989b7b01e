#pragma once

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Math.h"

namespace platform {
class ImpulseSource;
}

namespace quorvel {

// Jolts the camera rig through its impulse source.
class ImpulseShaker : public platform::Component {
 public:
  static inline platform::InstanceSlot<ImpulseShaker> Instance;

  platform::ImpulseSource* impulse = nullptr;
  float shakeIntensity = 0;

  void Awake() override { Instance.Set(this); }
  void Start() override;
  // The rig jolts along _roughness scaled by shakeIntensity.
  void Shaker(platform::Vector3 _roughness);
};

}  // namespace quorvel

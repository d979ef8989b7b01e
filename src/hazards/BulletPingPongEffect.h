#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Material;
}

namespace quorvel {

// Pulses a float property of a shared material up and down on game time.
class BulletPingPongEffect : public platform::Component {
 public:
  std::shared_ptr<platform::Material> material;
  float maxValue = 0;
  std::string propertyName = "_YourPropertyName";
  float duration = 0;  // seconds of one rise

  void Update() override;
};

}  // namespace quorvel

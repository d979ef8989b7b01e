#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Material;
}

namespace quorvel {

class BossShoot;
class RandomMovement;

// The boss's entry: a float of its material runs from 1 to endValue over duration seconds, and
// once it is there the boss starts wandering and shooting. It plays once in a scene's life.
class MaterialValueMovement : public platform::Component {
 public:
  static constexpr float startValue = 1;

  platform::Ref<BossShoot> bossShoot;  // may be absent
  platform::Ref<RandomMovement> randomMovement;
  std::shared_ptr<platform::Material> targetMaterial;  // absent: no entry, no boss behaviour
  std::string propertyName;
  float duration = 2;
  float threshold = 0.01f;
  float endValue = -0.355f;

  float timeElapsed = 0;
  bool hasReachedEndValue = false;

  void Update() override;
  // Ends the entry: switches the mover and the gun on.
  void OnValueReached();
};

}  // namespace quorvel

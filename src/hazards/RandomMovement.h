#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Material;
class Transform;
}  // namespace platform

namespace quorvel {

class Eventor;

// The boss's wandering: it flies from one random way point to the next, and on each arrival it
// screams (a sound and a flash of its material) and, at the flash's peak, starts an asteroid
// rain. Switched off, it stops everything at once; switched on again, it starts nothing.
class RandomMovement : public platform::Component {
 public:
  // Nearer than this to a way point is there.
  static constexpr float kArrivalDistance = 0.1f;

  std::vector<platform::Transform*> points;  // the way points
  float moveSpeed = 5;
  float waitTime = 2;
  std::shared_ptr<platform::Material> mat;  // absent: no screams and no rains
  float lerpDuration = 2;
  std::string propertyName;
  platform::Ref<Eventor> hazardEventor;

  platform::Transform* targetPoint = nullptr;  // the way point chosen last

  void OnEnable() override;
  void OnDisable() override;

  // Forever: a random way point, the flight there, a wait.
  platform::Routine MoveToRandomPoints();
  // One flight; on arrival the boss is put on the spot and screams.
  platform::Routine MoveToTarget(platform::Vector3 targetPosition);
  // The scream: the flash rises, the rain begins, the flash falls.
  platform::Routine AnimateMaterialProperty();

 private:
  bool started_ = false;
};

}  // namespace quorvel

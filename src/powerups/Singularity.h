#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Collider2D;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace quorvel {

// The black hole: while open it kills what touches its collider and switches on the pull of the
// asteroids around it; after it closes it lingers 3 s, then goes back to the pool.
class Singularity : public platform::Component {
 public:
  static constexpr float kTail = 3;  // seconds between closing and going back

  platform::Ref<platform::Transform> blackHolePoint;
  float range = 0;
  int hazards = 0;  // layer mask of the pull query
  platform::Ref<platform::ParticleSystem> blackHoleEffect;
  float duration = 0;
  platform::Ref<platform::Collider2D> col;  // tagged "Singularity"; on only while open
  bool hole = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  platform::Routine BlackHoleCO();

 private:
  std::vector<platform::Collider2D*> reached_;  // this frame's query, kept to reuse its memory
};

}  // namespace quorvel

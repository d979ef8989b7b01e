#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"

namespace quorvel {

class PlayerHealth;

// Sits on one of the ship's hit colliders: a hazard touching it kills the ship, unless the
// shield is up.
class PlayerCollider : public platform::Component {
 public:
  platform::Ref<PlayerHealth> health;
  platform::Ref<platform::GameObject> shield;  // while active, hazards pass without effect

  void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace quorvel

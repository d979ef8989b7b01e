#pragma once

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "services/PoolObjectType.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace quorvel {

// Puts pooled objects into play: takes one from the pool, places it and switches it on.
class Spawner : public platform::Component {
 public:
  static inline platform::InstanceSlot<Spawner> Instance;

  void Awake() override;

  // Takes an object of the kind from the pool, gives it the world position and then the world
  // rotation of _position, then switches it on, so its activation sees its final pose. Returns
  // the object, or nullptr (and does nothing) when the pool is missing or has no such kind.
  platform::GameObject* SpawnFromCertainPosition(PoolObjectType type,
                                                 const platform::Transform& _position);
};

}  // namespace quorvel

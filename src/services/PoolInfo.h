#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "services/PoolObjectType.h"

namespace platform {
class GameObject;
}

namespace quorvel {

// One pool entry: which kind it serves, how many copies to make up front, what to copy and
// where the copies live. `pool` is the free list of idle copies, filled at run time.
struct PoolInfo {
  std::string objectName;  // a label for the scene's author
  PoolObjectType type = PoolObjectType::Ultra_Asteroids;
  int amount = 0;
  // Name of the engine template the copies are made from ("template" is taken by C++).
  std::string template_;
  platform::Ref<platform::Transform> container;
  std::vector<platform::GameObject*> pool;
};

}  // namespace quorvel

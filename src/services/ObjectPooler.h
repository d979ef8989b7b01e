#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Math.h"
#include "services/PoolGroups.h"
#include "services/PoolObjectType.h"

namespace platform {
class GameObject;
}

namespace quorvel {

// The scene's object pool. It copies every entry's template `amount` times on its first frame,
// lends idle copies out by kind (last returned, first out), grows a kind by one copy whenever
// its free list runs dry, and takes copies back. It never destroys what it made.
class ObjectPooler : public platform::Component {
 public:
  static inline platform::InstanceSlot<ObjectPooler> Instance;

  // Where idle copies are parked.
  static constexpr platform::Vector3 defaultPos{0, 0, 0};

  std::vector<PoolGroups> poolGroups;

  void Awake() override;
  void Start() override;

  // An idle copy of the kind, still switched off; nullptr when no entry serves the kind.
  [[nodiscard]] platform::GameObject* GetPoolObject(PoolObjectType type);
  // Switches the copy off, parks it and lists it as idle under the kind the caller names
  // (once: a copy already listed stays listed once). A kind without an entry lists nothing.
  void ReturnObjectOfType(platform::GameObject& ob, PoolObjectType type);

 private:
  // The first entry serving the kind, in group order then entry order.
  [[nodiscard]] PoolInfo* FindPoolByType(PoolObjectType type);
  void FillPool(PoolInfo& info);
  // A fresh copy of the entry's template under its container, switched off.
  [[nodiscard]] static platform::GameObject& MakeCopy(PoolInfo& info);
};

}  // namespace quorvel

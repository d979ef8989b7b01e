/*
 * Borrows a switched-off copy through ObjectPooler's instance slot and poses it before activation;
 * the copy then stays off the free list until a caller hands it back through ReturnObjectOfType.
 */
#include "services/Spawner.h"

#include "platform/core/GameObject.h"
#include "services/ObjectPooler.h"

namespace quorvel {

void Spawner::Awake() {
  Instance.Set(this);
}

platform::GameObject* Spawner::SpawnFromCertainPosition(PoolObjectType type,
                                                        const platform::Transform& _position) {
  platform::GameObject* ob = ObjectPooler::Instance.Call(&ObjectPooler::GetPoolObject, type);
  if (!ob) return nullptr;
  ob->transform().SetPosition(_position.position());
  ob->transform().SetRotation(_position.rotation());
  ob->SetActive(true);
  return ob;
}

}  // namespace quorvel

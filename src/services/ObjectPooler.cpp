#include "services/ObjectPooler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace quorvel {

void ObjectPooler::Awake() {
  // The last pool created wins; the scene has only one.
  Instance.Set(this);
}

void ObjectPooler::Start() {
  for (PoolGroups& group : poolGroups)
    for (PoolInfo& info : group.poolInfo) FillPool(info);
}

platform::GameObject& ObjectPooler::MakeCopy(PoolInfo& info) {
  platform::GameObject& copy = platform::Instantiate(info.template_, &*info.container);
  copy.SetActive(false);
  // The free list has room for every copy, so a copy coming back never grows it.
  info.pool.reserve(static_cast<std::size_t>(info.container->childCount()));
  // Its effects get their particle buffers now rather than at their first emission in a run.
  for (platform::ParticleSystem* ps : copy.GetComponentsInChildren<platform::ParticleSystem>(true))
    ps->ReserveParticles();
  return copy;
}

void ObjectPooler::FillPool(PoolInfo& info) {
  for (int i = 0; i < info.amount; ++i) {
    platform::GameObject& copy = MakeCopy(info);
    copy.transform().SetPosition(defaultPos);
    info.pool.push_back(&copy);
  }
}

PoolInfo* ObjectPooler::FindPoolByType(PoolObjectType type) {
  for (PoolGroups& group : poolGroups)
    for (PoolInfo& info : group.poolInfo)
      if (info.type == type) return &info;
  return nullptr;
}

platform::GameObject* ObjectPooler::GetPoolObject(PoolObjectType type) {
  PoolInfo* info = FindPoolByType(type);
  if (!info) return nullptr;
  // A dry kind grows: the new copy joins the free list only when it comes back.
  if (info->pool.empty()) return &MakeCopy(*info);
  platform::GameObject* ob = info->pool.back();
  info->pool.pop_back();
  return ob;
}

void ObjectPooler::ReturnObjectOfType(platform::GameObject& ob, PoolObjectType type) {
  ob.SetActive(false);
  ob.transform().SetPosition(defaultPos);
  PoolInfo* info = FindPoolByType(type);
  if (!info) return;
  if (std::find(info->pool.begin(), info->pool.end(), &ob) != info->pool.end()) return;
  info->pool.push_back(&ob);
}

}  // namespace quorvel

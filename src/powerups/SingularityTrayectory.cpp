/*
 * Times a pooled spark's flight from each enabling, then swaps it for a Singularity at the place
 * it reached.
 */
#include "powerups/SingularityTrayectory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "powerups/PowerUpFeedbacks.h"
#include "services/ObjectPooler.h"
#include "services/PoolObjectType.h"
#include "services/Spawner.h"

namespace quorvel {

using namespace platform;

void SingularityTrayectory::OnEnable() {
  elapsedTime = 0;
  // The velocity is set once, from the up direction at enabling; Update only counts time.
  rb->SetVelocity(transform().up() * speed);
}

void SingularityTrayectory::Update() {
  elapsedTime += Time::deltaTime();
  if (elapsedTime < timeBeforeExplode) return;
  // The hole is spawned before the spark goes back, while transform still marks where the flight
  // ended.
  Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, PoolObjectType::Singularity,
                         transform());
  PowerUpFeedbacks::Instance.Call(&PowerUpFeedbacks::TriggerGrain);
  ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(),
                              PoolObjectType::SingularityIgnite);
}

}  // namespace quorvel

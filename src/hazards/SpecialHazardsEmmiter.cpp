/*
 * Activation reads the current position as the flight's start, so the object must be placed before
 * it is enabled.
 */
#include "hazards/SpecialHazardsEmmiter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "services/ObjectPooler.h"

namespace quorvel {

using namespace platform;

void SpecialHazardsEmmiter::OnEnable() {
  initialPosition = transform().position();
  // A start at (10, 4) heads for (-10, -4); z stays as it was.
  targetPosition = {-initialPosition.x, -initialPosition.y, initialPosition.z};
  isMoving = true;
  speed = Random::Range(kMinSpeed, kMaxSpeed);
}

void SpecialHazardsEmmiter::Update() {
  if (!isMoving) return;
  const Vector3 at =
      math::MoveTowards(transform().position(), targetPosition, speed * Time::deltaTime());
  transform().SetPosition(at);
  const Vector3 left = targetPosition - at;
  if (left.x * left.x + left.y * left.y + left.z * left.z < kArrived) {
    // Cleared before the return, so a later Update cannot hand the object back twice.
    isMoving = false;
    ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(), type);
  }
}

}  // namespace quorvel

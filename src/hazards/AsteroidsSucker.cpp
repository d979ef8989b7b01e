/*
 * Moves an asteroid toward the singularity by a growing fraction of the remaining distance each
 * frame. The switch drives it: enabling starts the pull, and disabling resets the ramp.
 */
#include "hazards/AsteroidsSucker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

void AsteroidsSucker::Awake() {
  sucker = this;
}

void AsteroidsSucker::OnEnable() {
  blackHole = true;
}

void AsteroidsSucker::OnDisable() {
  blackHole = false;
  internalForce = 0;
}

void AsteroidsSucker::Update() {
  if (!blackHole) return;
  const float dt = Time::deltaTime();
  // Looked up again in each frame, so a pointer to a vanished black hole is not reused.
  hole = GameObject::FindWithTag(Tags::kSingularity);
  if (hole) {
    // Closes that fraction of the remaining distance, on top of the body's own motion.
    transform().SetPosition(
        math::Lerp(transform().position(), hole->transform().position(), internalForce * dt));
  } else {
    SetEnabled(false);
  }
  // The last step may pass force: with force 1 and steps of 0.3 the rate reaches 0.9, then 1.2,
  // and stays there.
  if (internalForce < force) internalForce += increaseBySeconds * dt;
}

}  // namespace quorvel

#include "powerups/StarSucker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

void StarSucker::Awake() {
  player = GameObject::FindWithTag(Tags::kPlayer);
  // The ship's components die with it: their token tells whether it is still there.
  if (player && !player->components().empty())
    playerLife_ = player->components().front()->lifeToken();
}

void StarSucker::Update() {
  const float dt = Time::deltaTime();
  if (player && playerLife_.alive()) {
    transform().SetPosition(
        math::Lerp(transform().position(), player->transform().position(), internalForce * dt));
  }
  // The last step of the ramp may pass force; then it stops.
  if (internalForce < force) internalForce += increaseBySeconds * dt;
}

void StarSucker::OnDisable() {
  internalForce = 0;
}

}  // namespace quorvel

/*
 * Narrows trigger contacts to unshielded hazard hits and starts the death routine on the health
 * component.
 */
#include "run/PlayerCollider.h"

#include "run/PlayerHealth.h"
#include "services/Tags.h"

namespace quorvel {

void PlayerCollider::OnTriggerEnter2D(platform::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::kHazard) || shield->activeSelf()) return;
  health->StartRoutine(health->Death());
}

}  // namespace quorvel

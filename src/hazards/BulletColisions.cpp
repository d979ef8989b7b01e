/*
 * Turns a trigger contact with an object tagged colideWith into an OnImpact event, ignoring other
 * contacts.
 */
#include "hazards/BulletColisions.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace quorvel {

void BulletColisions::OnTriggerEnter2D(platform::Collider2D& other) {
  if (other.gameObject().CompareTag(colideWith)) OnImpact.Invoke(*this, EventArgs{});
}

}  // namespace quorvel

/*
 * Flies a pooled projectile from enabling to disabling. OnEnable sets the velocity once, Update
 * ends the flight when its lifetime is over, and a trigger contact may end it sooner; both go
 * through ReturnToPool. OnDisable clears the timer, state and shooter for the next shot. OnEnable
 * reads the position and rotation, so they must be in place before the object is enabled.
 */
#include "hazards/BulletTrajectory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "services/ObjectPooler.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

void BulletTrajectory::OnEnable() {
  if (state == State::Target) {
    // Aim once at the ship; with no ship on the field, fly straight instead.
    if (GameObject* ship = GameObject::FindWithTag(Tags::kPlayer)) {
      Vector3 to = (ship->transform().position() - transform().position()).normalized();
      direction = Vector2{to.x, to.y} * bulletSpeed;
      // The angle is measured from the x axis but the bullet flies along its up axis, hence the 90
      // degrees: a ship directly to the right gives 0 - 90 = -90, which turns up to the right.
      transform().SetRotation(math::Atan2Deg(direction.y, direction.x) - 90.0f);
      rb->SetVelocity(direction);
      return;
    }
  }
  rb->SetVelocity(transform().up() * bulletSpeed);
}

void BulletTrajectory::OnDisable() {
  bulletState = BulletState::Idle;
  currentTime = 0;
  shooter = nullptr;
  col->SetEnabled(true);
  sr->SetEnabled(true);
}

void BulletTrajectory::Update() {
  if (bulletState == BulletState::Hide) return;
  currentTime += Time::deltaTime();
  if (currentTime >= hideBullet) {
    // Marks the lifetime as spent, so later updates return early and do not hand the bullet back
    // again.
    bulletState = BulletState::Hide;
    rb->SetVelocity({0, 0});
    ReturnToPool();
  }
}

void BulletTrajectory::OnTriggerEnter2D(Collider2D& other) {
  const GameObject& o = other.gameObject();
  const bool enemyBullet = bulletType == PoolObjectType::Ufo_Bullets ||
                           bulletType == PoolObjectType::Portaler_Bullets ||
                           bulletType == PoolObjectType::Burger_Bullets;
  // Only the three kinds above are stopped by a shield or seismic charge; others, such as
  // Player_Bullets, go on to the hazard test.
  if ((o.CompareTag(Tags::kShied) || o.CompareTag(Tags::kSeismicCharge)) && enemyBullet) {
    ReturnToPool();
    return;
  }
  if (o.CompareTag(Tags::kHazard)) {
    if (&o == shooter) return;
    // Bullets that carry the hazard tag are told from other hazards by object name alone, so these
    // constants must match the names of the pooled objects.
    if (o.name == kUfoBulletClone || o.name == kPortalerBulletClone ||
        o.name == kBurgerBulletClone || o.name == kPlayerBulletsClone)
      return;
    ReturnToPool();
  }
}

void BulletTrajectory::ReturnToPool() {
  ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(), bulletType);
}

}  // namespace quorvel

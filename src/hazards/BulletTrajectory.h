#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "services/PoolObjectType.h"
#include "services/Tags.h"

namespace platform {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

// Every projectile: launches straight along its up axis or aimed once at the ship, flies at a
// constant velocity, and goes back to the pool when its lifetime ends or it hits a hazard.
class BulletTrajectory : public platform::Component {
 public:
  enum class State { NoDirection = 0, Target = 1 };
  enum class BulletState { Idle = 0, Hide = 1 };

  State state = State::NoDirection;
  PoolObjectType bulletType = PoolObjectType::Player_Bullets;
  BulletState bulletState = BulletState::Idle;
  platform::Ref<platform::Collider2D> col;
  platform::Ref<platform::Rigidbody2D> rb;
  platform::Ref<platform::SpriteRenderer> sr;
  float bulletSpeed = 0;
  float hideBullet = 0;  // lifetime, seconds of scaled time
  float currentTime = 0;
  platform::Vector2 direction;
  // The object that fired it, set by the firing code right after the spawn (none for the ship's
  // gun): the bullet is not stopped by it, so a UFO's shots leave the UFO they start inside.
  // Compared only, never followed; cleared when the bullet goes back to the pool.
  const platform::GameObject* shooter = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // The tags of what its trigger call acts on.
  static constexpr std::string_view kTriggerTagList[] = {Tags::kShied, Tags::kSeismicCharge,
                                                         Tags::kHazard};
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return kTriggerTagList; }

  // Names of pooled bullets: a bullet passes through these.
  static constexpr const char* kUfoBulletClone = "Ufo Bullet(Clone)";
  static constexpr const char* kPortalerBulletClone = "Portaler Bullet(Clone)";
  static constexpr const char* kBurgerBulletClone = "Burget Bullet(Clone)";
  static constexpr const char* kPlayerBulletsClone = "Player Bullets(Clone)";

 private:
  void ReturnToPool();
};

}  // namespace quorvel

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/PoolObjectType.h"

namespace platform {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace quorvel {

class ObjectBoundaries;

// The one mover of every UFO kind, in one of four modes: the follower closes in on the ship and
// keeps its distance, the teleporter blinks to random points and fires while shown, the jumper
// dashes unseen in random directions, and the burster sits still between bursts of fire. Any
// UFO whose fire flag is up fires a volley from its muzzles at a fixed interval.
class UfoMovements : public platform::Component {
 public:
  enum class Movement { FollowPlayer = 0, Teleport = 1, Random = 2, Fixed = 3 };
  enum class TeleportState { Teleporting = 0, Idle = 1, Shooting = 2 };
  enum class BurgerState { Idle = 0, Shooting = 1 };
  enum class BrutalState { Idle = 0, Teleporting = 1 };

  // Seconds a teleporter stays hidden at its new point, is shown and firing, and fades out.
  static constexpr float kTeleportArrival = 1.26f;
  static constexpr float kTeleportShowing = 5.0f;
  static constexpr float kTeleportLeaving = 3.0f;
  // Logged (with the object's name) when a teleporter has no rectangle to pick a point in.
  static constexpr std::string_view kNoBoundariesBefore = "UfoMovements on '";
  static constexpr std::string_view kNoBoundariesAfter =
      "' has no ObjectBoundaries to teleport in; it stays where it is.";

  Movement movement = Movement::FollowPlayer;
  platform::Ref<platform::Rigidbody2D> rb;
  bool shoot = false;
  std::string hazardShoot;                         // sound of each volley
  std::vector<platform::Transform*> bulletPoints;  // muzzles; empty fires from the UFO itself
  PoolObjectType bulletType = PoolObjectType::Ufo_Bullets;
  float timeBeforeShooting = 0;
  float shootCooldown = 0;

  // "Ufo / Seeker Movement"
  float ufoSpeed = 0;
  float stopAtDistance = 0;
  float retreatDistance = 0;

  // "Portaler"
  platform::Ref<platform::ParticleSystem> hyperspaceParticles;
  float hyperspaceIn = 0;
  TeleportState teleportState = TeleportState::Teleporting;
  float currentTime = 0;

  // "Burger"
  float burgerCooldown = 0;
  float burstShoot = 0;
  float burgerTime = 0;
  BurgerState burgerState = BurgerState::Idle;

  // "Brutal"
  float impulseForce = 0;
  float timeInTheHyperspace = 0;
  float brutalHyperspace = 0;
  std::string brutalInside;  // sound of each jump
  float brutalTime = 0;
  BrutalState brutalState = BrutalState::Idle;

  // Found at creation.
  platform::Ref<platform::Collider2D> col;
  platform::Ref<platform::SpriteRenderer> sr;
  ObjectBoundaries* boundaries = nullptr;
  platform::Transform* player = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The ship, while it is still there.
  [[nodiscard]] platform::Transform* Ship() const;
  void FollowPlayer();
  void FireTimer();
  void Volley();
  void Launch(const platform::Transform& point);
  void Show(bool shown);
  platform::Routine TeleportCycle();
  platform::Routine Jump();
  platform::Routine Burst();

  platform::LifeToken playerLife_;
};

}  // namespace quorvel

#include "hazards/UfoMovements.h"

#include <string>

#include "assets/SoundNames.h"
#include "hazards/BulletTrajectory.h"
#include "hazards/ObjectBoundaries.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioAlchemist.h"
#include "services/Spawner.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

void UfoMovements::Awake() {
  switch (movement) {
    case Movement::FollowPlayer:
      if (GameObject* ship = GameObject::FindWithTag(Tags::kPlayer)) {
        player = &ship->transform();
        // The ship's components die with it: their token tells whether it is still there.
        if (!ship->components().empty()) playerLife_ = ship->components().front()->lifeToken();
      }
      break;
    case Movement::Teleport:
    case Movement::Random:
      boundaries = gameObject().GetComponent<ObjectBoundaries>();
      [[fallthrough]];
    case Movement::Fixed:
      col = gameObject().GetComponent<Collider2D>();
      sr = gameObject().GetComponentInChildren<SpriteRenderer>();
      break;
  }
}

void UfoMovements::OnEnable() {
  if (movement == Movement::Fixed) burgerState = BurgerState::Idle;
  if (movement == Movement::Teleport) StartRoutine(TeleportCycle());
}

void UfoMovements::OnDisable() {
  StopAllRoutines();
  shootCooldown = 0;
  if (movement == Movement::Teleport || movement == Movement::Fixed) shoot = false;
  // A jump cut short ends with the mover: left in its jump state the timer would never run
  // again, and a reused jumper would stay put for good.
  if (movement == Movement::Random) brutalState = BrutalState::Idle;
}

void UfoMovements::Update() {
  if (movement == Movement::FollowPlayer) FollowPlayer();
  if (shoot) FireTimer();
  const float dt = Time::deltaTime();
  switch (movement) {
    case Movement::Teleport:
      if (teleportState == TeleportState::Teleporting) {
        currentTime += dt;
        if (currentTime >= hyperspaceIn) StartRoutine(TeleportCycle());
      }
      break;
    case Movement::Random:
      if (brutalState == BrutalState::Idle) {
        brutalTime += dt;
        if (brutalTime >= brutalHyperspace) StartRoutine(Jump());
      }
      break;
    case Movement::Fixed:
      if (burgerState == BurgerState::Idle) {
        burgerTime += dt;
        if (burgerTime >= burgerCooldown) {
          burgerTime = 0;
          burgerState = BurgerState::Shooting;
          StartRoutine(Burst());
        }
      }
      break;
    case Movement::FollowPlayer:
      break;
  }
}

Transform* UfoMovements::Ship() const {
  return player && playerLife_.alive() ? player : nullptr;
}

// Closes in while farther than stopAtDistance, backs off while nearer than retreatDistance and
// holds in between. Without a ship the UFO holds its course: it has no speed of its own.
void UfoMovements::FollowPlayer() {
  Transform* ship = Ship();
  if (!ship) return;
  const Vector2 here = transform().position().xy();
  const Vector2 there = ship->position().xy();
  const float d = Distance(here, there);
  const float step = ufoSpeed * Time::deltaTime();
  if (d > stopAtDistance) {
    transform().SetPosition(Vector3(math::MoveTowards(here, there, step)));
  } else if (d < stopAtDistance && d > retreatDistance) {
    // Holding: close enough, not too close.
  } else if (d < retreatDistance) {
    transform().SetPosition(Vector3(math::MoveTowards(here, there, -step)));
  }
}

void UfoMovements::FireTimer() {
  shootCooldown += Time::deltaTime();
  if (shootCooldown < timeBeforeShooting) return;
  shootCooldown = 0;
  Volley();
}

// One bullet from each muzzle, in order, or one from the UFO itself when it has none.
void UfoMovements::Volley() {
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, std::string_view(hazardShoot));
  if (bulletPoints.empty()) {
    Launch(transform());
    return;
  }
  for (size_t i = 0; i < bulletPoints.size(); ++i) {
    const Transform* point = At(bulletPoints, static_cast<std::ptrdiff_t>(i));
    if (!point) throw MissingReference("bullet point " + std::to_string(i) + " is not set");
    Launch(*point);
  }
}

// One bullet at the point; it flies through this UFO, which it starts inside or crosses.
void UfoMovements::Launch(const Transform& point) {
  GameObject* bullet =
      Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, bulletType, point);
  if (!bullet) return;
  if (auto* trajectory = bullet->GetComponent<BulletTrajectory>())
    trajectory->shooter = &gameObject();
}

void UfoMovements::Show(bool shown) {
  sr->SetEnabled(shown);
  col->SetEnabled(shown);
}

// Vanish, reappear somewhere in the field, fire for a while, vanish again; the teleport timer
// then counts hyperspaceIn before the next cycle.
Routine UfoMovements::TeleportCycle() {
  teleportState = TeleportState::Idle;
  currentTime = 0;
  if (boundaries) {
    // Both coordinates are shifted by -1: the field's arrivals lean to the lower left.
    const float x = Random::Range(boundaries->left, boundaries->right) - 1.0f;
    const float y = Random::Range(boundaries->down, boundaries->top) - 1.0f;
    transform().SetPosition({x, y, 0});
  } else {
    Log::Error(std::string(kNoBoundariesBefore) + gameObject().name +
               std::string(kNoBoundariesAfter));
  }
  Show(false);
  hyperspaceParticles->Play();
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kPortalerHyperSpace);
  co_await Seconds{kTeleportArrival};

  teleportState = TeleportState::Shooting;
  Show(true);
  shoot = true;
  co_await Seconds{kTeleportShowing};

  hyperspaceParticles->Play();
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kPortalerHyperSpace);
  shoot = false;
  Show(false);
  co_await Seconds{kTeleportLeaving};

  teleportState = TeleportState::Teleporting;
}

// A dash unseen: a push in a random direction, then a stop where it came out.
Routine UfoMovements::Jump() {
  brutalTime = 0;
  brutalState = BrutalState::Teleporting;
  col->SetEnabled(false);
  sr->SetEnabled(false);
  const Vector2 direction = Random::insideUnitCircle().normalized();
  rb->AddForce(direction * impulseForce, ForceMode2D::Impulse);
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, std::string_view(brutalInside));
  co_await Seconds{timeInTheHyperspace};

  rb->SetVelocity({0, 0});
  col->SetEnabled(true);
  sr->SetEnabled(true);
  brutalState = BrutalState::Idle;
}

Routine UfoMovements::Burst() {
  shoot = true;
  co_await Seconds{burstShoot};
  burgerState = BurgerState::Idle;
  shoot = false;
}

}  // namespace quorvel

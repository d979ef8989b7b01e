/*
 * Runs an asteroid's life as two states, Alive and Destroyed. A bullet goes through the inherited
 * Damage, while the singularity, explosion particles and the seismic charge call DestroyObject
 * directly. That hides the asteroid and switches its parts off one by one, leaving this component
 * on so that Update can advance the inherited return timer. AdjustComponents prepares the next
 * life by undoing those switches.
 */
#include "hazards/AsteroidHealth.h"

#include "assets/SoundNames.h"
#include "hazards/AsteroidsMovement.h"
#include "hazards/AsteroidsSucker.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ScoreManager.h"
#include "services/AudioAlchemist.h"
#include "services/Spawner.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

void AsteroidHealth::AdjustComponents() {
  elapsedTime = 0;
  state = State::Alive;
  sr->SetEnabled(true);
  col->SetEnabled(true);
  // Switching the movement on also launches the asteroid, since its OnEnable draws a new random
  // push and spin. The sucker is left alone here: the singularity switches it on.
  asteroidsMovement->SetEnabled(true);
}

void AsteroidHealth::DamageObject() {
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kImpact);
}

void AsteroidHealth::DestroyObject() {
  if (state == State::Destroyed) return;  // one destruction per life
  // Set before the effects below, so that a further contact or charge hit returns at the test
  // above and cannot score or split the asteroid again.
  state = State::Destroyed;
  Explode();
  sr->SetEnabled(false);
  col->SetEnabled(false);
  asteroidsMovement->SetEnabled(false);  // which also stops the body
  rb->SetVelocity({0, 0});
  ScoreManager::Instance.Call(&ScoreManager::UpdateScore, scorePerDestroyed);
  // Comparing as float rounds a fractional count up: 2.5 spawns for i = 0, 1 and 2, so three
  // pieces. Zero or a negative value spawns none.
  for (int i = 0; static_cast<float>(i) < spawnMore; ++i)
    Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, hazard, transform());
  switch (asteroidType) {
    case AsteroidType::Red:
      AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kRedAsteroidExplosion);
      break;
    case AsteroidType::Smaller:
      AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound,
                                    SoundNames::kSmallAsteroidsExplosions);
      break;
    case AsteroidType::Ultra:
      AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound,
                                    SoundNames::kUltraAsteroidsExplosions);
      break;
    case AsteroidType::Hyper:
      AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound,
                                    SoundNames::kHyperAsteroidsExplosions);
      break;
  }
  ShakeCamera(magnitud, roughness);
  // Keeps a black hole from dragging the hidden asteroid along while it waits for its return.
  if (sucker) sucker->SetEnabled(false);
}

void AsteroidHealth::Update() {
  if (state == State::Destroyed) AdvanceReturnTimer();
}

void AsteroidHealth::OnDisable() {
  if (sucker) sucker->SetEnabled(false);
}

void AsteroidHealth::OnTriggerEnter2D(Collider2D& other) {
  const GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::kBullet)) {
    Damage(1);
  } else if (o.CompareTag(Tags::kSingularity)) {
    DestroyObject();
  }
}

void AsteroidHealth::OnParticleCollision(GameObject& other) {
  if (other.CompareTag(Tags::kExplosion) && affectedByParticles) DestroyObject();
}

}  // namespace quorvel

/*
 * Gives a pooled hazard a set number of bullet hits per life. Enabling refills the counter, hits
 * lower it, and the last one runs Destroy, which switches off the visible, colliding and emitting
 * parts but not this component. Update therefore keeps running and times the return to the pool.
 */
#include "hazards/AsteroidsEventors.h"

#include "hazards/SpecialHazardsEmmiter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"
#include "progress/PreferenceKeys.h"
#include "run/ScoreManager.h"
#include "services/AudioAlchemist.h"
#include "services/ObjectPooler.h"
#include "services/SimpleStarRotator.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

void AsteroidsEventors::SwitchParts(bool on) {
  sr->SetEnabled(on);
  col->SetEnabled(on);
  specialEmmiter->SetEnabled(on);
  rotator->SetEnabled(on);
}

void AsteroidsEventors::OnEnable() {
  maxHealth = healt;
  SwitchParts(true);
  elapsedTime = 0;
  state = State::Alive;
  // Read at each enabling, so a changed volume setting reaches this hazard the next time it is
  // enabled, not during its current life.
  audioSource->SetVolume(Preferences::GetFloat(PreferenceKeys::kVfx));
}

void AsteroidsEventors::OnDisable() {
  // The same reset as on enabling, so a disabled hazard is already left with a full counter and
  // its parts on.
  maxHealth = healt;
  SwitchParts(true);
  elapsedTime = 0;
  state = State::Alive;
}

void AsteroidsEventors::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::kBullet)) return;
  maxHealth -= 1;
  // With healt 3 the counter goes 2, 1, 0 and the third bullet destroys it. A healt of 0 behaves
  // like 1, because the test follows the decrement.
  if (maxHealth <= 0) Destroy();
}

// Once per life: it stops where it was hit, bursts, sounds and scores. No shake, no hit sound.
void AsteroidsEventors::Destroy() {
  if (state == State::Destroyed) return;
  state = State::Destroyed;
  for (ParticleSystem* ps : destroyedParticles) Ref<ParticleSystem>(ps)->Play();
  SwitchParts(false);
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, std::string_view(audioExplosion));
  ScoreManager::Instance.Call(&ScoreManager::UpdateScore, scorePerDestroyed);
}

void AsteroidsEventors::Update() {
  if (state != State::Destroyed) return;
  elapsedTime += Time::deltaTime();
  // The delay leaves the particles time to play on the still active object: with backToPoolIn 1,
  // about a second.
  if (elapsedTime >= backToPoolIn)
    ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(), type);
}

}  // namespace quorvel

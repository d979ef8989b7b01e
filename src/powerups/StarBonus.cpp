/*
 * Takes a pooled bonus star through one use: OnEnable makes it visible and touchable, the player's
 * touch raises the bonus and hides it, and BackToPool returns it after a wait.
 */
#include "powerups/StarBonus.h"

#include "assets/SoundNames.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "run/BonusManager.h"
#include "services/AudioAlchemist.h"
#include "services/ObjectPooler.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

namespace {

ParticleSystem& Checked(ParticleSystem* ps) {
  if (!ps) throw MissingReference("a sparkle of starsParticles is not set");
  return *ps;
}

}  // namespace

void StarBonus::OnEnable() {
  for (ParticleSystem* ps : starsParticles) Checked(ps).Play();
  col->SetEnabled(true);
  sr->SetEnabled(true);
  collected = false;
}

void StarBonus::OnDisable() {
  collected = false;
}

void StarBonus::OnTriggerEnter2D(Collider2D& other) {
  // collected stays true through the 3 s wait, so a second contact cannot raise the bonus again.
  if (!other.gameObject().CompareTag(Tags::kPlayer) || collected) return;
  collected = true;
  BonusManager::Instance.Call(&BonusManager::IncreaseMemento);
  collectedParticles->Play();
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kBonus);
  for (ParticleSystem* ps : starsParticles) Checked(ps).Stop();
  // The collider and sprite go off while the object itself is left active, so the collect effect
  // and the BackToPool wait can run on.
  col->SetEnabled(false);
  sr->SetEnabled(false);
  StartRoutine(BackToPool());
}

Routine StarBonus::BackToPool() {
  co_await Seconds{kBackToPool};
  ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(), type);
}

}  // namespace quorvel

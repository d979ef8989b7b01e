/*
 * Takes a UFO from activation to its return: trigger hits wear it down or destroy it, and
 * destruction switches off its sprite, collider and movement. While it stays destroyed, each frame
 * advances the return timer. AdjustComponents therefore has to switch the same parts back on and
 * reset the state before the object can be used again.
 */
#include "hazards/UfosHealth.h"

#include "hazards/UfoMovements.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"
#include "progress/PreferenceKeys.h"
#include "run/ScoreManager.h"
#include "services/AudioAlchemist.h"
#include "services/Spawner.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

void UfosHealth::AdjustComponents() {
  elapsedTime = 0;
  state = State::Alive;
  sr->SetEnabled(true);
  col->SetEnabled(true);
  ufoMovement->SetEnabled(true);
  // The volume is read at each activation, so a seeker picks up a setting stored since its last
  // use.
  if (type == PoolObjectType::Seeker) {
    // The seeker hums from each activation until its destruction.
    audioSource->SetVolume(Preferences::GetFloat(PreferenceKeys::kVfx));
    audioSource->Play();
  }
}

void UfosHealth::DestroyObject() {
  // Bullets, the god collider and the seismic charge can all end here; the guard keeps the score,
  // sound and drop to one per life.
  if (state == State::Destroyed) return;
  state = State::Destroyed;
  Explode();
  sr->SetEnabled(false);
  col->SetEnabled(false);
  ufoMovement->SetEnabled(false);  // which also stops its routines
  rb->SetVelocity({0, 0});
  ScoreManager::Instance.Call(&ScoreManager::UpdateScore, scorePerDestroyed);
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, std::string_view(destroyedSound));
  ShakeCamera(magnitud, roughness);
  switch (type) {
    case PoolObjectType::Seeker:
      audioSource->Stop();
      break;
    case PoolObjectType::Brutaler:
    case PoolObjectType::Bonusser:
      Spawner::Instance.Call(&Spawner::SpawnFromCertainPosition, spawnThisAfterDestroyed,
                             transform());
      break;
    default:
      break;
  }
}

void UfosHealth::Update() {
  // The state gates the timer, so it does not advance from here while the UFO is alive.
  if (state == State::Destroyed) AdvanceReturnTimer();
}

void UfosHealth::OnTriggerEnter2D(Collider2D& other) {
  const GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::kBullet)) {
    Damage(1);
  } else if (o.CompareTag(Tags::kGod)) {
    DestroyObject();
  }
}

}  // namespace quorvel

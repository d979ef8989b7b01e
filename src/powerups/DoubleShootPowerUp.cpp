/*
 * Runs a pick-up through one cycle: enabling shows it and arms the trigger, the player's touch
 * starts the bonus and hides it, and a delayed routine returns it to the pool.
 */
#include "powerups/DoubleShootPowerUp.h"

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

void DoubleShootPowerUp::ShowAll(bool shown) {
  for (SpriteRenderer* r : sr) {
    if (!r) throw MissingReference("a renderer of sr is not set");
    r->SetEnabled(shown);
  }
  col->SetEnabled(shown);
}

void DoubleShootPowerUp::OnEnable() {
  triggered = false;
  ShowAll(true);
}

void DoubleShootPowerUp::OnDisable() {
  triggered = false;
  ShowAll(true);
}

void DoubleShootPowerUp::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::kPlayer) || triggered) return;
  // Set before the effects start, so another player contact during the wait cannot grant the bonus
  // twice.
  triggered = true;
  BonusManager::Instance.Call(&BonusManager::TriggerDouble);
  ps->Play();
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kDoubleShoot);
  // Only the renderers and the collider go off; the object stays active while the particles play
  // and the routine counts its four seconds.
  ShowAll(false);
  StartRoutine(BackToPool());
}

Routine DoubleShootPowerUp::BackToPool() {
  co_await Seconds{kBackToPool};
  ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(), type);
}

}  // namespace quorvel

/*
 * Runs the ship's jump as one routine that passes through timed phases. A press reaches
 * HyperSpace, which refuses it or starts Jump; Jump then switches colliders, renderers and effects
 * between waits. There is no separate hidden flag: GetHyperSpaceState reads the renderers, and
 * rotation, shooting and thrust poll it.
 */
#include "run/PlayerHyperspace.h"

#include "assets/SoundNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/SaveManager.h"
#include "run/PlayerHealth.h"
#include "services/AudioAlchemist.h"
#include "services/Gamepad.h"

namespace quorvel {

using namespace platform;

namespace {
constexpr float kReappearHold = 0.4f;  // seconds before the ship shows, and before it is touchable
}

PlayerHyperspace::PlayerHyperspace() = default;
// Defined here because destroying the unique_ptr needs the complete Gamepad type, which the header
// only forward-declares.
PlayerHyperspace::~PlayerHyperspace() = default;

void PlayerHyperspace::Awake() {
  gamepad = std::make_unique<Gamepad>();
  gamepad->Player().Hyperspace().performed.AddListener(
      [this](const Gamepad::CallbackContext&) { HyperSpace(); });
}

void PlayerHyperspace::OnEnable() {
  gamepad->Enable();
}
void PlayerHyperspace::OnDisable() {
  gamepad->Disable();
}

void PlayerHyperspace::HyperSpace() {
  for (PlayerHealth* h : health)
    if (h && h->GetState()) return;
  if (triggerHyperspace) return;
  StartRoutine(Jump());
  // Jump never clears this flag, so a finished jump stays used until ActiveHyperSpace is called.
  triggerHyperspace = true;
}

bool PlayerHyperspace::GetHyperSpaceState() const {
  for (const SpriteRenderer* r : sr)
    if (r && r->enabled()) return false;
  return true;
}

Routine PlayerHyperspace::Jump() {
  if (saveManager->CanLightSpeed()) hyperSpaceSpecialCollider->SetActive(true);
  // Colliders stay off through all four waits: with 0.5 s to enter and 1 s inside, the ship is
  // untouchable for 0.5 + 1 + 0.4 + 0.4 = 2.3 s.
  for (Collider2D* c : col)
    if (c) c->SetEnabled(false);
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kHyperspaceIn);
  rb->AddForce(transform().up() * impulseForce, ForceMode2D::Impulse);
  hyperTrailVFX->Play();
  co_await Seconds{timeBeforeEntering};

  hyperTrailVFX->Stop();
  for (ParticleSystem* p : hyperEnteredVFX)
    if (p) p->Play();
  // From here GetHyperSpaceState is true, so steering and firing stop; until now they still
  // worked.
  for (SpriteRenderer* r : sr)
    if (r) r->SetEnabled(false);
  // Cancels the entry impulse, which would otherwise carry the hidden ship along.
  rb->SetVelocity({0, 0});
  hyperSpaceSpecialCollider->SetActive(false);
  co_await Seconds{hyperspaceTime};

  float x = Random::Range(-hyperspaceXCoordinates, hyperspaceXCoordinates);
  float y = Random::Range(-hyperspaceYCoordinates, hyperspaceYCoordinates);
  transform().SetPosition({x, y, 0});
  for (ParticleSystem* p : hyperEnteredVFX)
    if (p) p->Play();
  co_await Seconds{kReappearHold};

  for (SpriteRenderer* r : sr)
    if (r) r->SetEnabled(true);
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kHyperSpaceOut);
  co_await Seconds{kReappearHold};

  for (Collider2D* c : col)
    if (c) c->SetEnabled(true);
}

}  // namespace quorvel

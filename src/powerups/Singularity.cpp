#include "powerups/Singularity.h"

#include "assets/SoundNames.h"
#include "hazards/AsteroidsSucker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "services/AudioAlchemist.h"
#include "services/ObjectPooler.h"
#include "services/PoolObjectType.h"

namespace quorvel {

using namespace platform;

namespace {
constexpr std::size_t kExpectedHits = 256;
}

void Singularity::Awake() {
  reached_.reserve(kExpectedHits);
}

void Singularity::OnEnable() {
  StartRoutine(BlackHoleCO());
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kSingularity);
}

Routine Singularity::BlackHoleCO() {
  blackHoleEffect->Play();
  col->SetEnabled(true);
  hole = true;
  co_await Seconds{duration};
  col->SetEnabled(false);
  blackHoleEffect->Stop();
  hole = false;
  co_await Seconds{kTail};
  ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(),
                              PoolObjectType::Singularity);
}

// A hole taken away while open must not go on killing from wherever its object is kept.
void Singularity::OnDisable() {
  hole = false;
  if (col) col->SetEnabled(false);
}

// The pull: the first collider in the query without a pull ends this frame's switching.
void Singularity::Update() {
  if (!hole) return;
  const Vector3 at = blackHolePoint->position();
  Physics2D::OverlapCircleNonAlloc({at.x, at.y}, range, reached_, hazards);
  for (Collider2D* c : reached_) {
    auto* sucker = c->gameObject().GetComponent<AsteroidsSucker>();
    if (!sucker) break;
    sucker->SetEnabled(true);
  }
}

}  // namespace quorvel

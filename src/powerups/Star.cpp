#include "powerups/Star.h"

#include "assets/SoundNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "powerups/StarSucker.h"
#include "run/ScoreManager.h"
#include "services/AudioAlchemist.h"
#include "services/ObjectPooler.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

void Star::DisableComponents(bool status) {
  sr->SetEnabled(status);
  col->SetEnabled(status);
}

void Star::ResetStar() {
  state = State::Visible;
  DisableComponents(true);
  internalTime = 0;
  elapsedTime = 0;
  sucker->SetEnabled(false);
}

void Star::OnEnable() {
  ResetStar();
}

void Star::OnDisable() {
  ResetStar();
}

void Star::Update() {
  const float dt = Time::deltaTime();
  transform().Rotate(rotationSpeed * dt);
  if (state == State::Taken) {
    elapsedTime += dt;
    if (elapsedTime >= backToPool) ReturnToPool();
  } else {
    internalTime += dt;
    if (internalTime >= starLifeTime) ReturnToPool();  // expired untaken
  }
}

void Star::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::kPlayer) || state != State::Visible) return;
  state = State::Taken;
  sucker->SetEnabled(false);
  DisableComponents(false);
  vfx->Play();
  ScoreManager::Instance.Call(&ScoreManager::UpdateScore, kStarPoints);
  ScoreManager::Instance.Call(&ScoreManager::StarsPerRound);
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlayRandomSoundFromGroup, SoundGroups::kStars);
}

void Star::ReturnToPool() {
  ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(), type);
}

}  // namespace quorvel

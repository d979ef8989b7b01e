#include "powerups/Star.h"

#include "assets/SoundNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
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
  spin_ = transform().localRotation();
  spinStep_ = Time::fixedStepCount();
  spinWrites_ = transform().turnWrites();
}

void Star::OnDisable() {
  // The turn is written for real once the spin stops: a star put away between a step and its own
  // frame keeps the turn it showed, and a body that stays learns it.
  transform().SetLocalRotation(SpinNow());
  ResetStar();
}

float Star::SpinNow() const {
  const Transform& t = transform();
  // Turned from outside: the body was told, so the transform holds the turn as it would anyway.
  if (t.turnWrites() != spinWrites_) return t.localRotation();
  if (Time::fixedStepCount() == spinStep_) return spin_;
  // A step went by: the body would have handed the turn back through radians.
  const Transform* parent = t.parent();
  if (!parent) return (spin_ * kDeg2Rad) * kRad2Deg;
  const float parentTurn = parent->rotation();
  const float radians = (parentTurn + spin_) * kDeg2Rad;
  return radians * kRad2Deg - parentTurn;
}

// The spin is for the eye: the trigger is a circle about the star's centre, so its body is not
// turned with it (hundreds of stars would teleport their bodies every frame). The angle shown is
// the one a turned body would give back after each step.
void Star::Update() {
  const float dt = Time::deltaTime();
  spin_ = SpinNow() + rotationSpeed * dt;
  spinStep_ = Time::fixedStepCount();
  spinWrites_ = transform().turnWrites();
  transform().SetLocalRotationSilently(spin_);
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

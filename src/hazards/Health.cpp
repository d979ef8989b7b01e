/*
 * Turns bullet touches into lost hit points and passes each hit to one of two hooks, damage or
 * destruction. Activation refills the points and deactivation clears the return timer, so a reused
 * object starts afresh.
 */
#include "hazards/Health.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/CameraShake.h"
#include "platform/render/ParticleSystem.h"
#include "services/ObjectPooler.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

void Health::OnEnable() {
  health = maximumHealth;
  AdjustComponents();
}

void Health::OnDisable() {
  elapsedTime = 0;
}

void Health::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag(Tags::kBullet)) Damage(1);
}

void Health::Damage(int damageAmount) {
  // The inner max keeps the clamp's bounds in order when maximumHealth is negative. With 3 points
  // left, a hit of 5 gives 0, not -2.
  health = std::clamp(health - damageAmount, 0, std::max(maximumHealth, 0));
  if (health > 0) {
    DamageObject();
  } else {
    DestroyObject();
  }
}

void Health::AdvanceReturnTimer() {
  elapsedTime += Time::deltaTime();
  if (elapsedTime >= backToPoolIn)
    ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(), type);
}

void Health::ShakeCamera(float magnitude, float roughness) {
  // The camera lives as long as the scene; look it up once and again only if it went away.
  if (!shaker_ || !shakerLife_.alive() || &shaker_->scene() != &scene()) {
    auto found = scene().FindObjectsOfType<CameraShake>();
    shaker_ = found.empty() ? nullptr : found.front();
    // The token tells later calls whether the cached pointer may still be used, which is why
    // alive() is tested before the shaker's scene is read.
    shakerLife_ = shaker_ ? shaker_->lifeToken() : LifeToken{};
  }
  if (shaker_) shaker_->ShakeOnce(magnitude, roughness, kShakeFadeIn, kShakeFadeOut);
}

void Health::Explode() {
  vfxExplosion->Play();
  if (coreVfxExplosion) coreVfxExplosion->Play();
}

}  // namespace quorvel

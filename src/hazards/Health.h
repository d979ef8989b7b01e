#pragma once

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Ref.h"
#include "services/PoolObjectType.h"
#include "services/Tags.h"

namespace platform {
class CameraShake;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

// Hit points of an asteroid or a UFO: each touch by a ship's bullet costs one. What a hit and a
// destruction do is up to the kind (its three hooks); the base keeps the points and the timer
// that hands a destroyed object back to the pool.
class Health : public platform::Component {
 public:
  // The shake of every destruction fades in and out over these times, seconds.
  static constexpr float kShakeFadeIn = 0.1f;
  static constexpr float kShakeFadeOut = 1.0f;

  int maximumHealth = 1;
  PoolObjectType type = PoolObjectType::Red_Asteroid;
  platform::Ref<platform::SpriteRenderer> sr;
  platform::Ref<platform::Collider2D> col;
  platform::Ref<platform::Rigidbody2D> rb;
  platform::Ref<platform::ParticleSystem> vfxExplosion;
  platform::ParticleSystem* coreVfxExplosion = nullptr;  // may be empty
  float backToPoolIn = 1;  // seconds of scaled time from destruction to the pool
  float elapsedTime = 0;
  int health = 0;

  // Called at each activation, after the hit points are restored.
  virtual void AdjustComponents() {}
  // The destruction.
  virtual void DestroyObject() {}
  // A hit that leaves hit points.
  virtual void DamageObject() {}

  // Takes damageAmount hit points (never below 0); a hit that leaves none destroys.
  void Damage(int damageAmount);

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // The tags of what its trigger call acts on.
  static constexpr std::string_view kTriggerTagList[] = {Tags::kBullet};
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return kTriggerTagList; }

 protected:
  // Counts the scaled frame time of a destroyed object and returns it to the pool of `type`
  // once backToPoolIn has passed.
  void AdvanceReturnTimer();
  // One shake of the scene's camera; nothing when the scene has no camera shake.
  void ShakeCamera(float magnitude, float roughness);
  // Plays the explosion and, when set, the core explosion.
  void Explode();

 private:
  // The scene's camera shake, found once for every health (the field holds hundreds).
  static inline platform::CameraShake* shaker_ = nullptr;
  static inline platform::LifeToken shakerLife_;
};

}  // namespace quorvel

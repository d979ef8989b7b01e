#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/PoolObjectType.h"
#include "services/Tags.h"

namespace platform {
class AudioSource;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

class SimpleStarRotator;
class SpecialHazardsEmmiter;

// The special hazard's hits and death: a set number of bullet hits destroys it where it is; it
// scores, bursts and goes back to the pool a moment later. The black hole, the seismic charge
// and explosions do not touch it.
class AsteroidsEventors : public platform::Component {
 public:
  enum class State { Alive = 0, Destroyed = 1 };

  PoolObjectType type = PoolObjectType::asteroids_rain;
  platform::Ref<platform::SpriteRenderer> sr;
  platform::Ref<platform::Collider2D> col;
  std::vector<platform::ParticleSystem*> destroyedParticles;
  float backToPoolIn = 1;
  platform::Ref<platform::AudioSource> audioSource;  // levelled by the "Vfx" setting
  platform::Ref<SpecialHazardsEmmiter> specialEmmiter;
  platform::Ref<SimpleStarRotator> rotator;
  int scorePerDestroyed = 0;
  std::string audioExplosion;
  int healt = 1;      // bullet hits needed
  int maxHealth = 0;  // hits left in this life
  float elapsedTime = 0;
  State state = State::Alive;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // The tags of what its trigger call acts on.
  static constexpr std::string_view kTriggerTagList[] = {Tags::kBullet};
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return kTriggerTagList; }

 private:
  void Destroy();
  void SwitchParts(bool on);
};

}  // namespace quorvel

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/PoolObjectType.h"
#include "services/Tags.h"

namespace platform {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

// The bonus star: it sparkles on the field until the ship takes it, which raises the score
// multiplier by one; it goes back to the pool a little after.
class StarBonus : public platform::Component {
 public:
  // Seconds from the take to the return, while the collect effect plays.
  static constexpr float kBackToPool = 3.0f;

  PoolObjectType type = PoolObjectType::Bonus_Star;
  platform::Ref<platform::ParticleSystem> collectedParticles;
  std::vector<platform::ParticleSystem*> starsParticles;  // sparkle while it waits
  platform::Ref<platform::SpriteRenderer> sr;
  platform::Ref<platform::Collider2D> col;
  bool collected = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // The tags of what its trigger call acts on.
  static constexpr std::string_view kTriggerTagList[] = {Tags::kPlayer};
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return kTriggerTagList; }

 private:
  platform::Routine BackToPool();
};

}  // namespace quorvel

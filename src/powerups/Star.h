#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/PoolObjectType.h"
#include "services/Tags.h"

namespace platform {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

class StarSucker;

// The currency: a spinning star that waits on the field for a while. The ship's touch scores
// it, counts it for the run and the profile, and sends it back to the pool once its sparkle has
// played; left alone it expires.
class Star : public platform::Component {
 public:
  enum class State { Visible = 0, Taken = 1 };

  // Points of one star, before the multiplier.
  static constexpr int kStarPoints = 50;

  platform::Ref<StarSucker> sucker;
  State state = State::Visible;
  PoolObjectType type = PoolObjectType::Yellow_Stars;
  float rotationSpeed = 0;  // degrees per second
  float backToPool = 0;     // seconds from the take to the return
  float starLifeTime = 0;   // seconds a star waits untaken
  float internalTime = 0;
  float elapsedTime = 0;
  platform::Ref<platform::SpriteRenderer> sr;
  platform::Ref<platform::Collider2D> col;
  platform::Ref<platform::ParticleSystem> vfx;

  // Switches the picture and the trigger together.
  void DisableComponents(bool status);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // The tags of what its trigger call acts on.
  static constexpr std::string_view kTriggerTagList[] = {Tags::kPlayer};
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return kTriggerTagList; }

 private:
  void ResetStar();
  // The star's turn as it stands now.
  [[nodiscard]] float SpinNow() const;
  void ReturnToPool();

  float spin_ = 0;                // the turn last written
  std::uint64_t spinStep_ = 0;    // fixed steps begun by then
  std::uint32_t spinWrites_ = 0;  // the transform's own turn count by then
};

}  // namespace quorvel

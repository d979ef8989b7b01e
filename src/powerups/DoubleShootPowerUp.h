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

// The double-shot pick-up: it waits on the field until the ship takes it, which starts (or
// restarts) the timed double shot; it goes back to the pool a little after.
class DoubleShootPowerUp : public platform::Component {
 public:
  // Seconds from the take to the return, while the take effect plays.
  static constexpr float kBackToPool = 4.0f;

  bool triggered = false;
  std::vector<platform::SpriteRenderer*> sr;
  platform::Ref<platform::Collider2D> col;
  platform::Ref<platform::ParticleSystem> ps;
  PoolObjectType type = PoolObjectType::Double_Shoots;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // The tags of what its trigger call acts on.
  static constexpr std::string_view kTriggerTagList[] = {Tags::kPlayer};
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return kTriggerTagList; }

 private:
  void ShowAll(bool shown);
  platform::Routine BackToPool();
};

}  // namespace quorvel

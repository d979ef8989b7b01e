#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "powerups/GrowingRing.h"

namespace platform {
class Collider2D;
class FeedbackPlayer;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace quorvel {

// The seismic charge's blast ring: grows where the charge lies, destroys at once every asteroid
// and UFO it reaches (each collider once), fades over its last stretch, then sends the charge
// back to the pool and unlocks the pause control.
class Charge : public platform::Component {
 public:
  static constexpr std::string_view kSpriteChild = GrowingRing::kSpriteChild;

  platform::Transform* magnetTransform = nullptr;  // found at creation
  float range = 0;
  platform::FeedbackPlayer* chargeFeedback = nullptr;  // may be absent
  float rangeSpeed = 0;
  float rangeMax = 0;
  float fadeRange = 0;
  platform::SpriteRenderer* pulseRenderer = nullptr;  // found at creation
  platform::Color pulseColor;
  std::vector<platform::Collider2D*> hazards;
  platform::Ref<platform::Transform> primaryCharge;

  void ReturnMagnetPool();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<platform::Collider2D*> reached_;  // this frame's query, kept to reuse its memory
};

}  // namespace quorvel

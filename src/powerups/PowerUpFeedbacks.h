#pragma once

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
class FeedbackPlayer;
}  // namespace platform

namespace quorvel {

// The screen feedbacks the power-ups play, and the pause control's lock while a seismic charge
// is out. The last one created is the Instance.
class PowerUpFeedbacks : public platform::Component {
 public:
  static inline platform::InstanceSlot<PowerUpFeedbacks> Instance;

  platform::FeedbackPlayer* singularityGrain = nullptr;  // may be absent
  platform::FeedbackPlayer* shieldBloom = nullptr;       // may be absent
  platform::FeedbackPlayer* seismic = nullptr;           // may be absent
  platform::Ref<platform::CanvasGroup> alphaGroup;       // the pause control's group

  void Awake() override { Instance.Set(this); }

  // Plays the singularity's film grain, when the scene gave one.
  void TriggerGrain();
  // Plays the shield's bloom flash, when the scene gave one.
  void TriggerBloom();
  // Plays the seismic feedback and locks the pause control.
  void TriggerSeismic();
  // Unlocks the pause control.
  void RestorePause();
};

}  // namespace quorvel

#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quorvel {

class PlayerShoot;

// The run's two bonuses: the score multiplier (the memento), raised by bonus stars and reset by
// every death, and the timed double shot with its draining meter.
class BonusManager : public platform::Component {
 public:
  // The multiplier from which a raise reports the memento achievement.
  static constexpr int kMementoAchievementAt = 5;
  // The multiplier text: a bouncing "x" and the multiplier.
  static constexpr std::string_view kMementoTextBefore = "<bounce>x";
  static constexpr std::string_view kMementoTextAfter = "</bounce>";

  static inline platform::InstanceSlot<BonusManager> Instance;

  platform::Ref<PlayerShoot> shoot;  // the ship's gun

  int memento = 1;                                   // the multiplier
  platform::Ref<platform::ParticleSystem> ps;        // played at each raise
  platform::Ref<platform::Text> mementoText;         // enabled while a raise is on show
  platform::Ref<platform::Image> doubleImg;          // the double-shot meter
  platform::Ref<platform::GameObject> doubleHolder;  // the meter's holder
  float duration = 0;                                // double shot length, scaled seconds

  [[nodiscard]] int GetMemento() const { return memento; }
  // Hides the multiplier text and sets the multiplier back to 1.
  void ResetMemento();
  // Raises the multiplier by one and shows it.
  void IncreaseMemento();
  // Starts the double shot, or restarts it from a full meter.
  void TriggerDouble();

  void Awake() override;

 private:
  platform::Routine DoubleShot();
};

}  // namespace quorvel

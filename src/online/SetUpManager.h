#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"

namespace quorvel {

// Ends the set-up area: fades its screens out (locking them from the first step), then fades the
// main menu in, one second each on scaled time. It must sit outside the set-up root it switches
// off.
class SetUpManager : public platform::Component {
 public:
  static constexpr float fadeDuration = 1.0f;

  platform::Ref<platform::GameObject> setupCanvas;
  platform::Ref<platform::CanvasGroup> canvasGroup;
  std::vector<platform::Ref<platform::CanvasGroup>> canvases;
  platform::Ref<platform::GameObject> menuCanvas;
  platform::Ref<platform::CanvasGroup> menuGroup;

  // Starts the hand-over; each call runs one more.
  void LauchMainMenuRoutine();

 private:
  platform::Routine MenuRoutine();
  platform::Routine PlayRoutine();
};

}  // namespace quorvel

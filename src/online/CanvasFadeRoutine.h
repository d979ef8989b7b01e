#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"

namespace quorvel {

// One screen of the set-up area: its root object, its canvas group and how long it takes to fade
// in (seconds of scaled time). A plain record owned by the screen switch.
class CanvasFadeRoutine {
 public:
  platform::Ref<platform::GameObject> canvases;
  platform::Ref<platform::CanvasGroup> canvasGroup;
  float fadeDuration = 0;

  // Shows the screen at once (alpha 0, interactable, root on), then fades its group from start
  // to end; the first step is taken in the same frame. The caller runs it on its own component.
  // A second fade of the same group does not stop the first: both write the alpha until each
  // has run its time.
  [[nodiscard]] platform::Routine CanvasRoutine(float start, float end) const;
};

}  // namespace quorvel

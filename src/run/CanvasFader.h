#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"

namespace quorvel {

// One screen the run manager fades: a canvas group, the object switched on and off with it,
// and the fade time in seconds of real time (fades run on while the game is paused).
class CanvasFader {
 public:
  CanvasFader() = default;
  CanvasFader(platform::Ref<platform::CanvasGroup> group,
              platform::Ref<platform::GameObject> object, float duration)
      : canvasGroup(group), canvas(object), fadeDuration(duration) {}

  platform::Ref<platform::CanvasGroup> canvasGroup;
  platform::Ref<platform::GameObject> canvas;
  float fadeDuration = 0;

  // The fade of this screen, in (status true) or out; the caller starts it on the run manager.
  // Fades of one screen are never cancelled: overlapping ones all write the alpha until each
  // ends, and the one started last has the final word.
  [[nodiscard]] platform::Routine FadeRoutine(bool status) const;

 private:
  // How many fades of this screen were started; shared with the running fades.
  std::shared_ptr<std::uint64_t> started_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace quorvel

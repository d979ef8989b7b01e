/*
 * Writes one switch to the panels in turn; a null entry throws, leaving earlier panels already
 * changed.
 */
#include "progress/SaverCanvas.h"

#include "platform/core/Ref.h"

namespace quorvel {

void SaverCanvas::CanvaserEnabler(bool status) {
  for (platform::CanvasGroup* group : groups) {
    if (!group) throw platform::MissingReference("SaverCanvas group not set");
    group->interactable = status;
  }
}

}  // namespace quorvel

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"

namespace quorvel {

// Locks or frees a set of interface panels at once (the menu's save and load controls while
// the game is paused); the scene decides which panels and which events drive it.
class SaverCanvas : public platform::Component {
 public:
  std::vector<platform::CanvasGroup*> groups;

  // Sets every panel group's interactable switch, in array order; nothing else changes.
  void CanvaserEnabler(bool status);
};

}  // namespace quorvel

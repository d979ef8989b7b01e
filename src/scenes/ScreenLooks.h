#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
class Text;
}  // namespace platform

namespace quorvel {

class SaveManager;

// Scene glue: a locked interface group (one that the run manager or a power-up made
// non-interactable) shows it by fading to `lockedAlpha`; unlocked it is fully opaque.
class LockedGroupLook : public platform::Component {
 public:
  static constexpr float kLockedAlpha = 0.35f;

  platform::Ref<platform::CanvasGroup> group;
  float lockedAlpha = kLockedAlpha;

  void LateUpdate() override;
};

// Scene glue on the game-over board: shows the profile's best score, which the board itself
// raises on its first frame when the run beat it.
class BestScoreText : public platform::Component {
 public:
  platform::Ref<SaveManager> profile;
  platform::Ref<platform::Text> text;

  void LateUpdate() override;
};

}  // namespace quorvel

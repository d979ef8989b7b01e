#pragma once

#include "platform/core/Component.h"

namespace platform {

class GameObject;

// Fades and gates a whole branch of the interface: its alpha multiplies down the hierarchy
// (nested groups multiply), a group that is not interactable switches off every control below
// it, and one that does not block raycasts lets the pointer through everything below it.
// A switched-off group has no effect.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up: groups above this one do not apply below it.
  bool ignoreParentGroups = false;

  // What the groups from object up to its root say.
  [[nodiscard]] static float EffectiveAlpha(const GameObject& object);
  [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
  [[nodiscard]] static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace platform

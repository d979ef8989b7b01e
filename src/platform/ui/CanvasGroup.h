#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class GameObject;
class Transform;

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

  CanvasGroup();
  ~CanvasGroup() override;

  // What the groups from object up to its root say.
  [[nodiscard]] static float EffectiveAlpha(const GameObject& object);
  [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
  [[nodiscard]] static bool AllowsRaycasts(const GameObject& object);
  // Changes whenever a canvas group is made or freed anywhere.
  [[nodiscard]] static std::uint64_t generation();
};

// The canvas groups from one object up to its root, kept for a control that asks every frame:
// looked for again only when the chain of parents is another or a canvas group was made or
// freed since (a group never changes objects, so the same chain then holds the same groups);
// their switches and values are read on every call.
class CanvasGroupChain {
 public:
  // What CanvasGroup::AllowsInteraction(object) says.
  [[nodiscard]] bool AllowsInteraction(const GameObject& object);

 private:
  void Refresh(const GameObject& object);

  std::uint64_t generation_ = 0;
  std::vector<const Transform*> chain_;     // the object's transform, then each parent
  std::vector<const CanvasGroup*> groups_;  // bottom up, each object's in component order
};

}  // namespace platform

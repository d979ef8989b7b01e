#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/internal/UiKinds.h"

namespace platform {
namespace {
std::uint64_t& Generation() {
  static std::uint64_t generation = 1;
  return generation;
}

template <class F>
void ForEachGroup(const GameObject& object, F&& fn) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      const CanvasGroup* g = uikind::As<CanvasGroup>(c.get());
      if (!g || !g->enabled()) continue;
      fn(*g);
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

CanvasGroup::CanvasGroup() {
  ++Generation();
  uikind::NoteLayoutChange();
}

CanvasGroup::~CanvasGroup() {
  ++Generation();
  uikind::NoteLayoutChange();
}

std::uint64_t CanvasGroup::generation() {
  return Generation();
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= math::Clamp01(g.alpha); });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

void CanvasGroupChain::Refresh(const GameObject& object) {
  std::size_t n = 0;
  bool same = generation_ == CanvasGroup::generation();
  for (const Transform* t = &object.transform(); t && same; t = t->parent(), ++n)
    same = n < chain_.size() && chain_[n] == t;
  if (same && n == chain_.size()) return;
  generation_ = CanvasGroup::generation();
  chain_.clear();
  groups_.clear();
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    chain_.push_back(t);
    for (const auto& c : t->gameObject().components())
      if (const CanvasGroup* g = uikind::As<CanvasGroup>(c.get())) groups_.push_back(g);
  }
}

bool CanvasGroupChain::AllowsInteraction(const GameObject& object) {
  Refresh(object);
  bool ok = true;
  for (const CanvasGroup* g : groups_) {
    if (!g->enabled()) continue;
    ok = ok && g->interactable;
    if (g->ignoreParentGroups) break;
  }
  return ok;
}

}  // namespace platform

/*
 * Carries a component through its switches between enabled and disabled, and passes its routines
 * to the current engine's scheduler. The flags awakened_ and live_ keep Awake to one run and pair
 * OnDisable with an earlier activation.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/internal/Guard.h"

namespace platform {

Component::~Component() {
  if (!routines_.empty()) StopAllRoutines();
}

Transform& Component::transform() const {
  return gameObject_->transform();
}
Scene& Component::scene() const {
  return gameObject_->scene();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy() && !destroyed_;
}

// While the scene is being built, or once the component is destroyed, only the flag changes and no
// hook runs.
void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Scene& s = gameObject_->scene();
  if (s.building() || destroyed_) return;
  if (on) {
    if (!gameObject_->activeInHierarchy()) return;
    if (!awakened_) {
      awakened_ = true;
      RunGuarded(*this, "Awake", [&] { Awake(); });
    }
    // Checked again because Awake may have disabled the component or deactivated its object.
    if (enabled_ && !live_ && gameObject_->activeInHierarchy()) s.MakeLive(*this);
  } else if (live_) {
    // Cleared first, so an OnDisable that switches the component back on can make it live again.
    live_ = false;
    RunGuarded(*this, "OnDisable", [&] { OnDisable(); });
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  for (RoutineRecord* r : routines_) {
    if (r->id == handle.id) {
      Engine::Current().routines().Stop(*r);
      return;
    }
  }
}

void Component::StopAllRoutines() {
  Engine* engine = Engine::TryCurrent();
  if (routines_.empty() || !engine) return;
  // Backwards, because stopping a routine takes it off this list (one that is running right now
  // stays on it until it reaches its next wait).
  for (size_t i = routines_.size(); i-- > 0;) {
    if (i < routines_.size()) engine->routines().Stop(*routines_[i]);
  }
}

// Created on first request; tokens die with the component, which owns life_.
LifeToken Component::lifeToken() const {
  if (!life_) life_ = std::make_shared<const bool>(true);
  return LifeToken(life_);
}

}  // namespace platform

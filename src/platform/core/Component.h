#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/Routine.h"
#include "platform/core/SmallList.h"

namespace platform {

class GameObject;
class Transform;
class Collider2D;
class Scene;

// A behaviour attached to a GameObject. The engine calls the lifecycle hooks below; every one is
// empty by default.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Scene& scene() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  // Switching off stops frame, step and contact calls and runs OnDisable at once; switching on
  // runs OnEnable when the object is active. Routines are not ended by either.
  void SetEnabled(bool on);
  [[nodiscard]] bool isActiveAndEnabled() const;
  // Destroyed at the end of a frame, and now only waiting to be freed.
  [[nodiscard]] bool destroyed() const { return destroyed_; }

  // Starts a routine owned by this component: runs it at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  // Ends every routine this component started, at once.
  void StopAllRoutines();
  [[nodiscard]] int runningRoutineCount() const { return static_cast<int>(routines_.size()); }

  // A token that goes dead when this component is destroyed.
  [[nodiscard]] LifeToken lifeToken() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnParticleCollision(GameObject& /*other*/) {}
  virtual void OnApplicationQuit() {}

  // The tags of the objects whose contacts this component's trigger calls act on; they are
  // told of every other contact too, but do nothing with it. A class that declares this (in the
  // same class as its trigger calls) lets the physics skip contacts nobody acts on. Not
  // declared: every contact matters.
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return {}; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not since
  bool destroyed_ = false;
  bool hasUpdate_ = false, hasFixedUpdate_ = false, hasLateUpdate_ = false;
  bool hearsTriggers_ = false;                     // it has trigger calls
  std::span<const std::string_view> triggerTags_;  // what they act on; empty: everything
  bool startQueued_ = false;
  int order_ = 0;
  std::uint64_t seq_ = 0;
  std::uint64_t liveFrame_ = 0;  // frame of the last activation (Start waits for a later frame)
  SmallList<RoutineRecord*, 4> routines_;
  mutable std::shared_ptr<const bool> life_;
};

}  // namespace platform

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

// A per-scene service that the frame drives: the physics world, the world renderer, ...
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Once per fixed step, after every FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  // A component with trigger calls joined the object.
  virtual void TriggerListenerAdded(GameObject& /*object*/) {}
};

// The objects of one loaded scene, and the ordered lists the frame phases walk.
class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] const std::string& name() const { return name_; }

  // A new active object, child of parent (world origin when null).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  // While building, lifecycle calls wait; EndBuild runs Awake and OnEnable for every component
  // created meanwhile whose object is active, in execution order. Builds nest.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  [[nodiscard]] bool building() const { return buildDepth_ > 0; }

  // The scene's system of type T, created on first use.
  template <class T>
  T& System() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<T>(*this));
    systemIndex_[typeid(T)] = systems_.size() - 1;
    return static_cast<T&>(*systems_.back());
  }
  template <class T>
  [[nodiscard]] T* FindSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }

  // Components of type T on active objects (or all, when asked), in creation order.
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  [[nodiscard]] GameObject* Find(std::string_view name) const;
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // The active scene of the current engine, or nullptr.
  static Scene* Current();

  // Frame phases, driven by the engine.
  void FixedUpdatePhase();
  void SystemsFixedStep(float dt);
  void StartPhase();
  void UpdatePhase();
  void LateUpdatePhase();
  void ProcessDestroys();
  void QuitPhase();
  // Runs OnDisable and OnDestroy on everything before the scene is freed.
  void Unload();

  // Book-keeping used by GameObject and Component.
  void Register(Component& c);
  void TriggerListenerAdded(GameObject& object);
  void QueueBuildAwake(Component& c) { buildPending_.push_back(&c); }
  void ActivateComponents(GameObject& o);
  void DeactivateComponents(GameObject& o);
  void MakeLive(Component& c);
  void QueueDestroy(GameObject& o) { destroyObjects_.push_back(&o); }
  void QueueDestroy(Component& c) { destroyComponents_.push_back(&c); }

  // An object was made, destroyed, or switched on or off in the hierarchy.
  void NoteChange() { ++changes_; }
  // The object o alone was made or switched on or off: only tag lookups that its tag or its
  // finding could change are worked out again.
  void NoteChange(const GameObject& o);

  // Objects marked to survive a load move to the next scene.
  std::vector<std::unique_ptr<GameObject>> TakePersistent();

  // A reused list for one activation change (activations nest through OnEnable/OnDisable).
  std::vector<GameObject*>& LeaseActivationList();
  void ReturnActivationList();
  void AdoptPersistent(std::vector<std::unique_ptr<GameObject>> objects);

 private:
  using List = std::vector<Component*>;
  static void InsertOrdered(List& list, Component* c);
  void MergePending();
  void Purge(const Component* c);
  void FinishComponent(Component& c);
  void Unlist(Component& c);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unordered_map<std::type_index, size_t> systemIndex_;
  List update_, fixed_, late_, startQueue_;
  List pendingAdd_, startPending_;
  List buildPending_;
  List mergeScratch_, startScratch_;  // kept buffers, so steady frames allocate nothing
  std::vector<std::unique_ptr<std::vector<GameObject*>>> activationScratch_;  // boxed: stable
  size_t activationDepth_ = 0;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  int buildDepth_ = 0;
  bool purgeNeeded_ = false;
  // The last tags looked up during the update phase, and what they found.
  struct TagMemo {
    std::string tag;
    GameObject* found = nullptr;
    std::uint64_t changes = 0;
    std::uint64_t tagWrites = 0;
    bool valid = false;
  };
  void ForgetTagMemos();
  mutable std::array<TagMemo, 4> tagMemos_;
  mutable std::size_t nextTagMemo_ = 0;
  std::uint64_t changes_ = 0;
  bool updating_ = false;
};

}  // namespace platform

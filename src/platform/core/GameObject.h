#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

inline constexpr const char* kUntagged = "Untagged";

// An object's tag: reads as a string. Every write, and every change to what an object's trigger
// calls listen for, is counted, so what is worked out from tags (the physics' contact filter,
// tag lookups) knows when to work it out again.
class Tag {
 public:
  Tag(std::string_view t) : value_(t) {}  // NOLINT: a tag is written as a plain string
  Tag& operator=(std::string_view t) {
    value_.assign(t);
    NoteChange();
    return *this;
  }
  operator const std::string&() const { return value_; }  // NOLINT: reads as a string
  operator std::string_view() const { return value_; }    // NOLINT
  [[nodiscard]] const std::string& str() const { return value_; }
  friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }
  friend std::string operator+(std::string a, const Tag& b) { return a += b.value_; }
  friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.value_; }

  // Tag writes and trigger-tag changes so far, on any object.
  [[nodiscard]] static std::uint64_t changes() { return changes_; }
  static void NoteChange() { ++changes_; }

 private:
  std::string value_;
  static inline std::uint64_t changes_ = 0;
};

// An object of a scene: a name, a tag, a layer, an active switch, a transform and components.
// Objects belong to their scene; everyone else holds plain pointers valid for the scene's life.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  Tag tag{kUntagged};
  int layer = 0;

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }
  [[nodiscard]] Scene& scene() const { return *scene_; }

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs Awake (first time) and OnEnable on the object and its children;
  // deactivation runs OnDisable and ends their routines.
  void SetActive(bool active);
  [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }
  [[nodiscard]] bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    using Enter = typename MemberOwner<decltype(&T::OnTriggerEnter2D)>::type;
    using Exit = typename MemberOwner<decltype(&T::OnTriggerExit2D)>::type;
    using Tags = typename MemberOwner<decltype(&T::TriggerTags)>::type;
    constexpr bool enterOwn = std::is_same_v<Enter, Component> || std::is_same_v<Enter, Tags>;
    constexpr bool exitOwn = std::is_same_v<Exit, Component> || std::is_same_v<Exit, Tags>;
    constexpr bool hears = !std::is_same_v<Enter, Component> || !std::is_same_v<Exit, Component>;
    // A tag list counts only where it stands beside the trigger calls it describes.
    constexpr bool listed = hears && !std::is_same_v<Tags, Component> && enterOwn && exitOwn;
    Component& base = ref;
    base.hearsTriggers_ = hears;
    if constexpr (listed) base.triggerTags_ = ref.T::TriggerTags();
    Attach(std::move(owned), typeid(T),
           !std::is_same_v<decltype(&T::Update), void (Component::*)()>,
           !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>,
           !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>);
    return ref;
  }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }
  // Whether a component that ever joined this object acts on contacts with objects tagged t.
  [[nodiscard]] bool HearsTriggersFrom(std::string_view t) const {
    if (hearsAllTriggers_) return true;
    for (std::string_view listed : triggerTags_)
      if (listed == t) return true;
    return false;
  }

  [[nodiscard]] bool hearsAllTriggers() const { return hearsAllTriggers_; }
  [[nodiscard]] const std::vector<std::string_view>& triggerTags() const { return triggerTags_; }

  // Finds an active object by name or tag in the current scene.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  template <class M>
  struct MemberOwner;
  template <class R, class C, class... A>
  struct MemberOwner<R (C::*)(A...)> {
    using type = C;
  };
  template <class R, class C, class... A>
  struct MemberOwner<R (C::*)(A...) const> {
    using type = C;
  };

  friend class Scene;
  friend class Transform;
  friend class Component;
  friend void DontDestroyOnLoad(GameObject& object);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c, const std::type_info& type, bool update, bool fixed,
              bool late);
  void OnParentChanged();
  void RefreshHierarchy(bool parentActive, std::vector<GameObject*>& changed);

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  // What the trigger calls of its components act on (kept when a component goes).
  bool hearsAllTriggers_ = false;
  std::vector<std::string_view> triggerTags_;
};

// Deferred to the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace platform

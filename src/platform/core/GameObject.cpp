/*
 * Joins components to objects and carries changes of the active state down the hierarchy. Attach
 * registers a component with the scene, then queues its Awake while the scene is building or runs
 * it at once. SetActive and OnParentChanged share RefreshHierarchy, which updates the flags of the
 * subtree and collects the changed objects; callbacks run only after that, so they see a
 * consistent tree.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ExecutionOrder.h"
#include "platform/core/Scene.h"
#include "platform/core/internal/Guard.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
  // Children are owned by the scene too; just unhook the hierarchy.
  for (Transform* c : transform_.children_) c->parent_ = nullptr;
  transform_.DetachFromParent();
}

void GameObject::Attach(std::unique_ptr<Component> owned, const std::type_info& type, bool update,
                        bool fixed, bool late) {
  Component& c = *owned;
  c.gameObject_ = this;
  c.hasUpdate_ = update;
  c.hasFixedUpdate_ = fixed;
  c.hasLateUpdate_ = late;
  c.order_ = ExecutionOrder::Get(type);
  components_.push_back(std::move(owned));
  scene_->Register(c);
  if (c.hearsTriggers_) {
    // An empty list means every tag. The object's set only grows: components listing {A} and then
    // {A, B} leave {A, B}.
    hearsAllTriggers_ = hearsAllTriggers_ || c.triggerTags_.empty();
    for (std::string_view t : c.triggerTags_)
      if (std::find(triggerTags_.begin(), triggerTags_.end(), t) == triggerTags_.end())
        triggerTags_.push_back(t);
    Tag::NoteChange();
    scene_->TriggerListenerAdded(*this);
  }
  if (scene_->building()) {
    scene_->QueueBuildAwake(c);
    return;
  }
  // On an inactive object awakened_ stays false, and Awake waits for the first activation.
  if (!activeInHierarchy_) return;
  c.awakened_ = true;
  RunGuarded(c, "Awake", [&] { c.Awake(); });
  // Awake may have disabled or destroyed the component, switched its object off or already made it
  // live, so all four are tested again here.
  if (c.enabled_ && !c.live_ && activeInHierarchy_ && !c.destroyed_) scene_->MakeLive(c);
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_ || destroyed_) return;
  activeSelf_ = active;
  Transform* parent = transform_.parent();
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  Scene& scene = *scene_;
  std::vector<GameObject*>& changed = scene.LeaseActivationList();
  RefreshHierarchy(parentActive, changed);
  if (!scene.building()) {
    // Nested activations in the callbacks lease lists of their own.
    for (size_t i = 0; i < changed.size(); ++i) {
      GameObject* o = changed[i];
      // Skips an object that an earlier callback has switched back, since the nested call ran the
      // callbacks for that change.
      if (o->activeInHierarchy_ == active) {
        if (active)
          scene.ActivateComponents(*o);
        else
          scene.DeactivateComponents(*o);
      }
    }
  }
  scene.ReturnActivationList();
}

void GameObject::RefreshHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
  bool now = parentActive && activeSelf_;
  // Children depend only on this result and their own switch, so an unchanged object ends the
  // walk. With a parent turned on above a child whose activeSelf_ is false, the child stays
  // inactive and its subtree is not visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  scene_->NoteChange(*this);
  changed.push_back(this);
  for (Transform* child : transform_.children()) child->gameObject().RefreshHierarchy(now, changed);
}

void GameObject::OnParentChanged() {
  Transform* parent = transform_.parent();
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  bool before = activeInHierarchy_;
  std::vector<GameObject*> changed;
  RefreshHierarchy(parentActive, changed);
  // A move between two active parents ends here without callbacks.
  if (scene_->building() || before == activeInHierarchy_) return;
  for (GameObject* o : changed) {
    if (o->activeInHierarchy_ == activeInHierarchy_) {
      if (activeInHierarchy_)
        scene_->ActivateComponents(*o);
      else
        scene_->DeactivateComponents(*o);
    }
  }
}

GameObject* GameObject::Find(std::string_view n) {
  Scene* s = Scene::Current();
  return s ? s->Find(n) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  Scene* s = Scene::Current();
  return s ? s->FindWithTag(t) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  Scene* s = Scene::Current();
  return s ? s->FindAllWithTag(t) : std::vector<GameObject*>{};
}

void Destroy(GameObject& object) {
  if (object.destroyed()) return;
  object.scene().QueueDestroy(object);
}

void Destroy(Component& component) {
  component.scene().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
  // Only roots travel; a child keeps its whole root alive, as engines do.
  Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  t->gameObject().persistent_ = true;
}

}  // namespace platform

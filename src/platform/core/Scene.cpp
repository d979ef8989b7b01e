/*
 * Owns a scene's objects and gives their components the lifecycle calls, phase by phase. New
 * components wait in pending lists until MergePending sorts them into the lists that the phases
 * walk, so creating one in mid-walk doesn't shift the entries. The flags awakened_, live_,
 * started_ and destroyed_ decide which call a component can get next. Destruction is queued as
 * well: ProcessDestroys runs the last callbacks, takes the pointers out of the lists and only then
 * frees the memory.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/internal/Guard.h"

namespace platform {
namespace {

// One counter serves all scenes, so components carried over from another scene still sort
// correctly by age among the new ones.
std::uint64_t& NextSeq() {
  static std::uint64_t seq = 0;
  return seq;
}

}  // namespace

// Execution order: the priority table first, then creation order.
struct OrderKey {
  // A lower order value runs first whatever its age: order -1 with seq 9 comes before order 0 with
  // seq 2. Equal orders fall back to seq.
  static bool Less(int oa, std::uint64_t sa, int ob, std::uint64_t sb) {
    return oa != ob ? oa < ob : sa < sb;
  }
};

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // The callbacks run while all objects and systems still exist; freeing starts after that.
  Unload();
  objects_.clear();  // components go first: they may still talk to the systems
  systems_.clear();
}

Scene* Scene::Current() {
  Engine* e = Engine::TryCurrent();
  return e ? e->activeScene() : nullptr;
}

GameObject& Scene::CreateObject(std::string n, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(n)));
  GameObject& o = *objects_.back();
  NoteChange(o);
  if (parent) {
    o.transform().SetParent(parent, false);
  }
  return o;
}

void Scene::EndBuild() {
  // Only the outermost EndBuild does the work; an EndBuild without a matching BeginBuild does
  // nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  auto pending = std::move(buildPending_);
  buildPending_.clear();
  std::stable_sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
    return OrderKey::Less(a->order_, a->seq_, b->order_, b->seq_);
  });
  for (Component* c : pending) {
    // A component on an inactive object is dropped from the batch without Awake.
    // ActivateComponents gives it that call when the object is switched on.
    if (c->destroyed_ || !c->gameObject().activeInHierarchy()) continue;
    if (!c->awakened_) {
      c->awakened_ = true;
      RunGuarded(*c, "Awake", [&] { c->Awake(); });
    }
    // Checked again because Awake may have disabled the component or switched its object off.
    if (c->enabled_ && !c->live_ && c->gameObject().activeInHierarchy()) MakeLive(*c);
  }
}

GameObject* Scene::Find(std::string_view n) const {
  for (const auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->name == n) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view t) const {
  // In the update phase every pulled rock asks for the black hole each frame: the answer holds
  // until an object of that tag (or the one found) is made, destroyed or switched on or off, or a
  // tag is written.
  if (updating_)
    for (const TagMemo& m : tagMemos_)
      if (m.valid && m.changes == changes_ && m.tagWrites == Tag::changes() && m.tag == t)
        return m.found;
  GameObject* found = nullptr;
  for (const auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag == t) {
      found = o.get();
      break;
    }
  if (updating_) {
    // The slots are overwritten in turn, so a fifth tag replaces the first. A search that found
    // nothing is remembered too, as nullptr.
    TagMemo& m = tagMemos_[nextTagMemo_++ % tagMemos_.size()];
    m.tag.assign(t);
    m.found = found;
    m.changes = changes_;
    m.tagWrites = Tag::changes();
    m.valid = true;
  }
  return found;
}

void Scene::NoteChange(const GameObject& o) {
  // The first test covers a found object that is switched off. The second covers an object that
  // could now be an earlier match, or the first one for a tag remembered as not found.
  for (TagMemo& m : tagMemos_)
    if (m.valid && (m.found == &o || o.tag == m.tag)) m.valid = false;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view t) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag == t) out.push_back(o.get());
  return out;
}

void Scene::InsertOrdered(List& list, Component* c) {
  auto it =
      std::upper_bound(list.begin(), list.end(), c, [](const Component* a, const Component* b) {
        return OrderKey::Less(a->order_, a->seq_, b->order_, b->seq_);
      });
  list.insert(it, c);
}

void Scene::Register(Component& c) {
  c.seq_ = ++NextSeq();
  // Queued, not inserted, as this can run while a phase walks the very list the component belongs
  // to.
  if (c.hasUpdate_ || c.hasFixedUpdate_ || c.hasLateUpdate_) pendingAdd_.push_back(&c);
}

void Scene::TriggerListenerAdded(GameObject& object) {
  for (const auto& system : systems_) system->TriggerListenerAdded(object);
}

// Must run when no phase is in the middle of its list. UpdatePhase does not call it and walks what
// earlier merges have put in place.
void Scene::MergePending() {
  if (!pendingAdd_.empty()) {
    // Swapped with a kept buffer, so neither list loses its capacity.
    List& adds = mergeScratch_;
    adds.swap(pendingAdd_);
    pendingAdd_.clear();
    for (Component* c : adds) {
      if (c->destroyed_) continue;
      if (c->hasUpdate_) InsertOrdered(update_, c);
      if (c->hasFixedUpdate_) InsertOrdered(fixed_, c);
      if (c->hasLateUpdate_) InsertOrdered(late_, c);
    }
    adds.clear();
  }
  if (!startPending_.empty()) {
    for (Component* c : startPending_) InsertOrdered(startQueue_, c);
    startPending_.clear();
  }
}

std::vector<GameObject*>& Scene::LeaseActivationList() {
  // Leases work as a stack: an activation nested in another takes the next list, so the outer one
  // keeps its contents. Each lease needs one ReturnActivationList, innermost first.
  if (activationDepth_ == activationScratch_.size())
    activationScratch_.push_back(std::make_unique<std::vector<GameObject*>>());
  std::vector<GameObject*>& list = *activationScratch_[activationDepth_++];
  list.clear();
  return list;
}

void Scene::ReturnActivationList() {
  --activationDepth_;
}

void Scene::MakeLive(Component& c) {
  // Set before OnEnable runs, so an activation change made inside it doesn't enable the component
  // a second time.
  c.live_ = true;
  c.liveFrame_ = Time::frameCount();
  // startQueued_ prevents a second queue entry when a component goes off and on again before its
  // Start.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startPending_.push_back(&c);
  }
  RunGuarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Scene::ActivateComponents(GameObject& o) {
  // By index, and with the size read afresh, because an Awake or OnEnable may add components to
  // this object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_ || !o.activeInHierarchy()) continue;
    if (!c.awakened_) {
      c.awakened_ = true;
      RunGuarded(c, "Awake", [&] { c.Awake(); });
    }
    if (c.enabled_ && !c.live_ && o.activeInHierarchy()) MakeLive(c);
  }
}

void Scene::DeactivateComponents(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.live_) continue;
    c.live_ = false;
    RunGuarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // A separate pass after every OnDisable, so routines started by those calls are stopped as well.
  for (size_t i = 0; i < o.components_.size(); ++i) o.components_[i]->StopAllRoutines();
}

void Scene::FixedUpdatePhase() {
  MergePending();
  for (size_t i = 0; i < fixed_.size(); ++i) {
    Component* c = fixed_[i];
    if (c->live_ && c->started_) RunGuarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
  }
}

void Scene::SystemsFixedStep(float dt) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(dt);
}

void Scene::StartPhase() {
  MergePending();
  if (startQueue_.empty()) return;
  const std::uint64_t frame = Time::frameCount();
  List& queue = startScratch_;
  // The queue is taken out whole and refilled with the entries that must wait. These keep their
  // relative order, so startQueue_ stays sorted for InsertOrdered.
  queue.swap(startQueue_);
  startQueue_.clear();
  for (Component* c : queue) {
    if (c->destroyed_ || c->started_) {
      c->startQueued_ = false;
      continue;
    }
    // A component that went live in frame 10 gets Start in frame 11 at the earliest. One that is
    // switched off stays queued until it is live again.
    if (!c->live_ || c->liveFrame_ >= frame) {
      startQueue_.push_back(c);  // waits for a later frame or its activation
      continue;
    }
    c->started_ = true;
    c->startQueued_ = false;
    RunGuarded(*c, "Start", [&] { c->Start(); });
  }
  queue.clear();
  // Kept entries are already ordered; anything queued by the Starts merges next phase.
}

void Scene::ForgetTagMemos() {
  for (TagMemo& m : tagMemos_) m.valid = false;
}

void Scene::UpdatePhase() {
  updating_ = true;
  // Memos hold plain object pointers, so they are dropped on both sides of the phase and none is
  // used after objects have been freed.
  ForgetTagMemos();
  for (size_t i = 0; i < update_.size(); ++i) {
    Component* c = update_[i];
    // A component gets no Update before its Start, nor while it is disabled; it keeps its place in
    // the list meanwhile.
    if (c->live_ && c->started_) RunGuarded(*c, "Update", [&] { c->Update(); });
  }
  updating_ = false;
  ForgetTagMemos();
}

void Scene::LateUpdatePhase() {
  MergePending();
  for (size_t i = 0; i < late_.size(); ++i) {
    Component* c = late_[i];
    if (c->live_ && c->started_) RunGuarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
  }
}

void Scene::QuitPhase() {
  for (const auto& o : objects_)
    for (const auto& c : o->components_)
      if (c->awakened_ && !c->destroyed_)
        RunGuarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

void Scene::FinishComponent(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) {
    c.live_ = false;
    RunGuarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // OnDestroy is owed only to components that had their Awake; one that was never active goes
  // without either call.
  if (c.awakened_) RunGuarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.StopAllRoutines();
  c.destroyed_ = true;
  purgeNeeded_ = true;
}

// Takes the component out of the lists that phases and builds read. Needed before it is freed or
// moves to another scene, or a later phase would follow a stale pointer.
void Scene::Purge(const Component* c) {
  auto drop = [c](List& l) { l.erase(std::remove(l.begin(), l.end(), c), l.end()); };
  drop(update_);
  drop(fixed_);
  drop(late_);
  drop(startQueue_);
  drop(pendingAdd_);
  drop(startPending_);
  drop(buildPending_);
}

void Scene::Unlist(Component& c) {
  Purge(&c);
}

void Scene::ProcessDestroys() {
  // Callbacks may queue further destroys. Those land in the emptied member lists, and the loop
  // goes round until none are left.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      FinishComponent(*c);
      Unlist(*c);
      GameObject& o = c->gameObject();
      std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (GameObject* root : objs) {
      if (root->destroyed_) continue;
      // The whole subtree goes: collect it first, then finish and free.
      std::vector<GameObject*> doomed;
      // Collects parents before their children, so callbacks reach a parent's components first.
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        doomed.push_back(o);
        for (Transform* ch : o->transform().children()) stack.push_back(&ch->gameObject());
      }
      // The whole subtree gets its callbacks before any of it is freed, so an OnDestroy can still
      // reach the other doomed objects.
      for (GameObject* o : doomed) {
        for (size_t i = 0; i < o->components_.size(); ++i) FinishComponent(*o->components_[i]);
        o->destroyed_ = true;
      }
      NoteChange();
      for (GameObject* o : doomed)
        for (auto& c : o->components_) Unlist(*c);
      // Only the root can have a surviving parent; the links below it go away with the subtree.
      root->transform().DetachFromParent();
      std::erase_if(objects_, [&](const auto& p) {
        return std::find(doomed.begin(), doomed.end(), p.get()) != doomed.end();
      });
    }
  }
  purgeNeeded_ = false;
}

void Scene::Unload() {
  // Everything still here is disabled, then destroyed, in creation order.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      if (c.live_) {
        c.live_ = false;
        RunGuarded(c, "OnDisable", [&] { c.OnDisable(); });
      }
    }
  }
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    for (size_t k = 0; k < o.components_.size(); ++k) FinishComponent(*o.components_[k]);
    o.destroyed_ = true;
  }
  // The objects themselves stay allocated until the destructor, whose own Unload skips the
  // components already marked destroyed.
  update_.clear();
  fixed_.clear();
  late_.clear();
  startQueue_.clear();
  pendingAdd_.clear();
  startPending_.clear();
  buildPending_.clear();
}

std::vector<std::unique_ptr<GameObject>> Scene::TakePersistent() {
  std::vector<GameObject*> keep;
  for (const auto& o : objects_) {
    if (o->destroyed_) continue;
    const Transform* t = &o->transform();
    while (t->parent()) t = t->parent();
    // The topmost ancestor decides for its whole tree: an unmarked child of a persistent root
    // moves along, while a marked child under an unmarked root stays behind.
    if (t->gameObject().persistent_) keep.push_back(o.get());
  }
  std::vector<std::unique_ptr<GameObject>> out;
  for (auto& p : objects_) {
    if (p && std::find(keep.begin(), keep.end(), p.get()) != keep.end()) {
      // The components leave this scene's lists here; AdoptPersistent enters them in those of the
      // next scene.
      for (auto& c : p->components_) Purge(c.get());
      out.push_back(std::move(p));
    }
  }
  std::erase_if(objects_, [](const auto& p) { return !p; });
  return out;
}

void Scene::AdoptPersistent(std::vector<std::unique_ptr<GameObject>> objects) {
  for (auto& o : objects) {
    o->scene_ = this;
    for (auto& c : o->components_) {
      if (c->hasUpdate_ || c->hasFixedUpdate_ || c->hasLateUpdate_) pendingAdd_.push_back(c.get());
      // A component that moved before its Start is queued again, as its old queue entry was
      // purged. awakened_ and live_ stay as they were, so Awake and OnEnable are not repeated.
      if (c->startQueued_) startPending_.push_back(c.get());
    }
    objects_.push_back(std::move(o));
  }
  MergePending();
}

}  // namespace platform

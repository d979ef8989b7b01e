/*
 * Runs the frame loop and owns the loaded scene, the scene and template builders and the frame
 * hooks. Tick advances the clocks, delivers queued main-thread work, steps the scene and its
 * routines, and only then destroys objects and performs a requested load. Entry points that run
 * game code make this engine the current one for their duration, so code reached from them finds
 * it through Current().
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/internal/Guard.h"

namespace platform {
namespace {
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}
}  // namespace

Engine::Engine() : previous_(CurrentEngine()) {
  CurrentEngine() = this;
  Time::Reset();
}

Engine::~Engine() {
  Shutdown();
  CurrentEngine() = previous_;
}

Engine& Engine::Current() {
  Engine* e = CurrentEngine();
  if (!e) throw MissingReference("no engine is running");
  return *e;
}

Engine* Engine::TryCurrent() {
  return CurrentEngine();
}

// Makes an engine current for one scope and restores the earlier one on leaving, also when an
// exception passes through, so calls on two engines can nest.
class Engine::Running {
 public:
  explicit Running(Engine& e) : saved_(CurrentEngine()) { CurrentEngine() = &e; }
  ~Running() { CurrentEngine() = saved_; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  Engine* saved_;
};

EngineRegistry& EngineRegistry::Current() {
  if (Engine* e = Engine::TryCurrent()) return e->registry();
  static EngineRegistry loose;
  return loose;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
  return scenes_.count(name) > 0;
}

// Only notes the name; Tick loads it near the end of the frame, when the scene's own code is no
// longer running. Of several requests in one frame the last wins.
void Engine::RequestLoad(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' is not registered");
    return;
  }
  pendingLoad_ = name;
  loadRequested_ = true;
}

void Engine::LoadSceneNow(const std::string& name) {
  Running running(*this);
  if (!HasScene(name)) throw MissingReference("scene '" + name + "' is not registered");
  DoLoad(name);
}

Scene& Engine::LoadEmptyScene(const std::string& name) {
  Running running(*this);
  std::vector<std::unique_ptr<GameObject>> persistent;
  if (scene_) {
    // Persistent objects are taken out first, or they would be destroyed with the old scene.
    persistent = scene_->TakePersistent();
    scene_.reset();
  }
  scene_ = std::make_unique<Scene>(name);
  scene_->AdoptPersistent(std::move(persistent));
  return *scene_;
}

void Engine::DoLoad(const std::string& name) {
  SceneBuilder builder = scenes_.at(name);  // a copy: the builder may re-register scenes
  Scene& s = LoadEmptyScene(name);
  s.BeginBuild();
  RunGuarded("scene builder '" + name + "'", [&] { builder(s); });
  s.EndBuild();
}

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  templates_[name] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& name) const {
  return templates_.count(name) > 0;
}

GameObject& Engine::Instantiate(const std::string& name, Transform* parent) {
  Running running(*this);
  auto it = templates_.find(name);
  if (it == templates_.end()) throw MissingReference("no template named '" + name + "'");
  if (!scene_) throw MissingReference("no scene is loaded");
  Scene& s = *scene_;
  s.BeginBuild();
  GameObject& root = s.CreateObject(name + "(Clone)", parent);
  // Switched off before the builder runs, so the root comes back inactive unless the builder
  // activates it.
  root.SetActive(false);
  try {
    it->second(root);
  } catch (...) {
    // Closes the BeginBuild above before the error goes on to the caller.
    s.EndBuild();
    throw;
  }
  s.EndBuild();
  return root;
}

int Engine::AddHook(FrameHook hook, std::function<void()> fn) {
  hooks_.push_back({++nextHook_, hook, std::move(fn)});
  return nextHook_;
}

void Engine::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FrameHook when) {
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].when == when) RunGuarded("frame hook", hooks_[i].fn);
}

void Engine::Tick(double realDelta) {
  Running running(*this);
  Time::State& t = Time::S();
  if (realDelta < 0) realDelta = 0;
  t.frame++;
  // A long stall is capped for game time, while realtime below advances by the full amount. A
  // timeScale of 0 makes delta 0 and adds nothing towards fixed steps.
  t.unscaledDelta = std::min(realDelta, Time::kMaxUnscaledDelta);
  t.delta = t.unscaledDelta * t.timeScale;
  t.time += t.delta;
  t.unscaledTime += t.unscaledDelta;
  t.realtime += realDelta;

  RunHooks(FrameHook::PlatformEvents);
  // Drained before the scene's phases, so a reply posted by the backend is seen by this frame's
  // Update.
  mainThread_.Drain();
  RunHooks(FrameHook::InputActions);

  if (scene_) {
    t.accumulator += t.delta;
    // A hair of slack so 0.1 s of frame makes five 0.02 s steps despite rounding.
    while (t.fixedDelta > 0 && t.accumulator + 1e-9 >= t.fixedDelta) {
      t.inFixedStep = true;
      scene_->FixedUpdatePhase();
      t.fixedSteps++;
      scene_->SystemsFixedStep(static_cast<float>(t.fixedDelta));
      t.inFixedStep = false;
      // What is left carries over: from an empty accumulator, a 0.05 s frame with 0.02 s steps
      // runs two and keeps 0.01 s.
      t.accumulator -= t.fixedDelta;
    }
    scene_->StartPhase();
    scene_->UpdatePhase();
  }
  routines_.ResumePhase();
  if (scene_) scene_->LateUpdatePhase();

  RunHooks(FrameHook::EndOfFrame);
  if (scene_) scene_->ProcessDestroys();
  if (loadRequested_) {
    // Cleared before loading, so a load requested by the scene builder is kept for the next Tick.
    loadRequested_ = false;
    DoLoad(pendingLoad_);
  }
  RunHooks(FrameHook::Render);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // The engine must be current while the scene is freed, since Component's destructor looks it up
  // to stop routines.
  Running running(*this);
  // Set before the quit phase, so a Shutdown called from there, or later by the destructor,
  // returns at once.
  shutDown_ = true;
  if (scene_) {
    scene_->QuitPhase();
    scene_.reset();
  }
}

std::string SceneManager::GetActiveSceneName() {
  Engine* e = Engine::TryCurrent();
  return e && e->activeScene() ? e->activeScene()->name() : std::string();
}

GameObject& Instantiate(const std::string& templateName, Transform* parent) {
  return Engine::Current().Instantiate(templateName, parent);
}

}  // namespace platform

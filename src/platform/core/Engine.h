#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineRegistry.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scene.h"
#include "platform/core/internal/RoutineScheduler.h"

namespace platform {

using SceneBuilder = std::function<void(Scene&)>;
using TemplateBuilder = std::function<void(GameObject& root)>;

// Points in the frame where the platform services plug in.
enum class FrameHook {
  PlatformEvents,  // 1: window, keys, pointer, gamepads -> device state
  InputActions,    // 3: action phase callbacks
  EndOfFrame,      // 8: before destroys and scene loads (preferences flush, ...)
  Render,          // 9: skipped headless (nothing registered)
};

// Runs the frames: owns the active scene, the scene and template registries, the tables its
// scenes share, the routines and the main-thread queue. One engine is current at a time: the
// latest made, and an engine while it loads, ticks, instantiates or shuts down.
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static Engine* TryCurrent();

  void RegisterScene(const std::string& name, SceneBuilder builder);
  [[nodiscard]] bool HasScene(const std::string& name) const;
  // Takes effect at the end of the frame.
  void RequestLoad(const std::string& name);
  // Loads at once (start-up and tests, outside a frame).
  void LoadSceneNow(const std::string& name);
  [[nodiscard]] Scene* activeScene() const { return scene_.get(); }
  // A scene with no builder, for tests and tools.
  Scene& LoadEmptyScene(const std::string& name = "Empty");

  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  [[nodiscard]] bool HasTemplate(const std::string& name) const;
  // An instance named "<name>(Clone)" under parent, inactive unless its builder activates it.
  GameObject& Instantiate(const std::string& name, Transform* parent = nullptr);

  // One frame of realDelta seconds.
  void Tick(double realDelta);
  int AddHook(FrameHook hook, std::function<void()> fn);
  void RemoveHook(int id);

  // OnApplicationQuit everywhere, then the scene is unloaded.
  void Shutdown();

  RoutineScheduler& routines() { return routines_; }
  EngineRegistry& registry() { return registry_; }
  MainThreadQueue& mainThread() { return mainThread_; }

 private:
  void DoLoad(const std::string& name);
  // Makes this engine the current one until the end of the scope.
  class Running;
  void RunHooks(FrameHook hook);

  struct Hook {
    int id;
    FrameHook when;
    std::function<void()> fn;
  };
  // Before the scene, so the scene's objects die while the shapes and tables they use live.
  EngineRegistry registry_;
  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::unordered_map<std::string, TemplateBuilder> templates_;
  std::unique_ptr<Scene> scene_;
  std::string pendingLoad_;
  bool loadRequested_ = false;
  std::vector<Hook> hooks_;
  int nextHook_ = 0;
  RoutineScheduler routines_;
  MainThreadQueue mainThread_;
  Engine* previous_ = nullptr;
  bool shutDown_ = false;
};

// Game-facing fronts of the current engine.
class SceneManager {
 public:
  static void LoadScene(const std::string& name) { Engine::Current().RequestLoad(name); }
  [[nodiscard]] static std::string GetActiveSceneName();
};

GameObject& Instantiate(const std::string& templateName, Transform* parent = nullptr);

}  // namespace platform

#include "platform/input/InputSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/Keyboard.h"

namespace platform {
namespace {

struct SystemState {
  std::vector<InputActionMap*> maps;  // enabled maps, in the order they were enabled
  Engine* engine = nullptr;           // the engine whose phases run us
  int updateHook = 0;
  int endHook = 0;
  int dispatching = 0;
  std::vector<std::unique_ptr<InputActionAsset>> retired;
  std::vector<InputActionMap*> snapshot;
};

SystemState& S() {
  static SystemState s;
  return s;
}

// Lives inside our hooks: when the engine drops them (it is destroyed), we learn that we are no
// longer attached, without comparing addresses of dead engines.
struct Attachment {
  Engine* engine;
  explicit Attachment(Engine* e) : engine(e) {}
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;
  ~Attachment() {
    if (S().engine == engine) S().engine = nullptr;
  }
};

}  // namespace

void InputSystem::Update() {
  SystemState& s = S();
  ++s.dispatching;
  // The outermost pass reuses one buffer, so a steady frame allocates nothing.
  std::vector<InputActionMap*> nested;
  std::vector<InputActionMap*>& snapshot = s.dispatching == 1 ? s.snapshot : nested;
  snapshot.assign(s.maps.begin(), s.maps.end());
  for (InputActionMap* map : snapshot) {
    // A callback may have switched off or destroyed a later map.
    if (std::find(s.maps.begin(), s.maps.end(), map) == s.maps.end()) continue;
    map->Process();
  }
  if (--s.dispatching == 0) s.retired.clear();
}

void InputSystem::EndFrame() {
  Keyboard::EndFrame();
}

void InputSystem::EnsureAttached() {
  SystemState& s = S();
  Engine* current = Engine::TryCurrent();
  if (current == nullptr || s.engine == current) return;
  if (s.engine != nullptr) {
    // Still alive (its attachment would have cleared it), but no longer the current one.
    Engine* old = s.engine;
    old->RemoveHook(s.updateHook);
    old->RemoveHook(s.endHook);
  }
  auto attachment = std::make_shared<Attachment>(current);
  s.engine = current;
  s.updateHook = current->AddHook(FrameHook::InputActions, [attachment] { Update(); });
  s.endHook = current->AddHook(FrameHook::EndOfFrame, [attachment] { EndFrame(); });
}

void InputSystem::DestroyAsset(std::unique_ptr<InputActionAsset> asset) {
  if (!asset) return;
  if (S().dispatching > 0) {
    asset->DetachSilently();
    S().retired.push_back(std::move(asset));
  } else {
    asset.reset();
  }
}

int InputSystem::enabledMapCount() {
  return static_cast<int>(S().maps.size());
}

void InputSystem::Register(InputActionMap* map) {
  if (std::find(S().maps.begin(), S().maps.end(), map) == S().maps.end()) S().maps.push_back(map);
  EnsureAttached();
}

void InputSystem::Unregister(InputActionMap* map) {
  std::erase(S().maps, map);
}

}  // namespace platform

#include "scenes/Scenes.h"

#include "platform/app/Window.h"
#include "platform/core/Engine.h"

namespace quorvel {

using namespace platform;

void RegisterScenes(Engine& engine) {
  engine.RegisterScene(kStartScene, [](Scene& s) { s.CreateObject("Main Camera"); });
}

void DrawFrame(Engine&, Window& window) {
  window.Clear(0.02f, 0.02f, 0.06f);
}

}  // namespace quorvel

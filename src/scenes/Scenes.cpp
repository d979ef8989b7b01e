#include "scenes/Scenes.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/WorldRenderer.h"
#include "scenes/Placeholder.h"

namespace quorvel {

using namespace platform;

void RegisterScenes(Engine& engine) {
  engine.RegisterScene(kStartScene,
                       [](Scene& s) { s.CreateObject("Placeholder").AddComponent<Placeholder>(); });
}

void DrawFrame(Engine& engine, RenderBackend& backend) {
  backend.BeginFrame(Color(0.01f, 0.01f, 0.04f));
  Scene* s = engine.activeScene();
  if (!s) return;
  Camera::SetScreenSize(backend.width(), backend.height());
  if (WorldRenderer* world = s->FindSystem<WorldRenderer>()) {
    world->Render(backend);
  } else {
    backend.SetBloomIntensity(1.0f);
    for (Placeholder* p : s->FindObjectsOfType<Placeholder>()) p->Draw(backend);
  }
}

}  // namespace quorvel

#include "scenes/Scenes.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderBackend.h"
#include "scenes/Placeholder.h"

namespace quorvel {

using namespace platform;

void RegisterScenes(Engine& engine) {
  engine.RegisterScene(kStartScene,
                       [](Scene& s) { s.CreateObject("Placeholder").AddComponent<Placeholder>(); });
}

void DrawFrame(Engine& engine, RenderBackend& backend) {
  backend.BeginFrame(Color(0.01f, 0.01f, 0.04f));
  backend.SetBloomIntensity(1.0f);
  if (Scene* s = engine.activeScene())
    for (Placeholder* p : s->FindObjectsOfType<Placeholder>()) p->Draw(backend);
}

}  // namespace quorvel

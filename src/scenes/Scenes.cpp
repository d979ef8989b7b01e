/*
 * Connects the game's scenes to the engine and draws whichever is active. RegisterScenes comes
 * first, since it gives the engine the templates and the scene builders; DrawFrame then records
 * one frame per call.
 */
#include "scenes/Scenes.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/InterfaceRenderer.h"
#include "scenes/IntroScenes.h"
#include "scenes/MainGameScene.h"

namespace quorvel {

using namespace platform;

const char* const kStartScene = kBootScene;

void RegisterScenes(Engine& engine) {
  // Particles that collide ask the physics what they touch.
  ParticleSystem::SetCollisionQuery(
      [](Vector2 centre, float radius, int mask, std::vector<GameObject*>& hits) {
        // Appends to hits without clearing it; an object with several colliders in the circle is
        // added once per collider.
        for (Collider2D* c : Physics2D::OverlapCircleAll(centre, radius, mask))
          hits.push_back(&c->gameObject());
      });
  RegisterMainGameTemplates(engine);
  engine.RegisterScene(kBootScene, BuildBoot);
  engine.RegisterScene(kTitleScene, BuildTitle);
  engine.RegisterScene(kMainGameScene, BuildMainGame);
}

void DrawFrame(Engine& engine, RenderBackend& backend, InterfaceRenderer& interface) {
  backend.BeginFrame(Color(0.01f, 0.01f, 0.04f));
  Scene* s = engine.activeScene();
  // With no active scene the frame holds just the clear colour.
  if (!s) return;
  // Set before the world is rendered, so a resized backend counts in this same frame.
  Camera::SetScreenSize(backend.width(), backend.height());
  s->System<WorldRenderer>().Render(backend);
  interface.Draw(*s);
}

}  // namespace quorvel

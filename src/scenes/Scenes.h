#pragma once

namespace platform {
class Engine;
class InterfaceRenderer;
class RenderBackend;
}  // namespace platform

namespace quorvel {

// The scene the game opens with.
extern const char* const kStartScene;

// Registers every scene and pooled-object template of the game with the engine.
void RegisterScenes(platform::Engine& engine);

// Records the active scene's frame into the backend: the world, then the interface.
void DrawFrame(platform::Engine& engine, platform::RenderBackend& backend,
               platform::InterfaceRenderer& interface);

}  // namespace quorvel

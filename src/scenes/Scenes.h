#pragma once

namespace platform {
class Engine;
class RenderBackend;
}  // namespace platform

namespace quorvel {

// The scene the game opens with.
inline constexpr const char* kStartScene = "Placeholder";

// Registers every scene and pooled-object template of the game with the engine.
void RegisterScenes(platform::Engine& engine);

// Records the active scene's frame into the backend (the world, then the interface).
void DrawFrame(platform::Engine& engine, platform::RenderBackend& backend);

}  // namespace quorvel

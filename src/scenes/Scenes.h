#pragma once

namespace platform {
class Engine;
class Window;
}  // namespace platform

namespace quorvel {

// The scene the game opens with.
inline constexpr const char* kStartScene = "Placeholder";

// Registers every scene and pooled-object template of the game with the engine.
void RegisterScenes(platform::Engine& engine);

// Draws the active scene into the window (the world, then the interface).
void DrawFrame(platform::Engine& engine, platform::Window& window);

}  // namespace quorvel

#pragma once

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace quorvel {

inline constexpr const char* kMainGameScene = "MainGame";
// Template names; pooled copies are named after them with "(Clone)".
inline constexpr const char* kPlayerBulletsTemplate = "Player Bullets";
inline constexpr const char* kPlayerPoolGroup = "Player";

// Registers the templates of the play field's pooled objects.
void RegisterMainGameTemplates(platform::Engine& engine);
// Builds "MainGame": camera, sound, settings, pool, the ship and the heads-up display.
void BuildMainGame(platform::Scene& scene);

}  // namespace quorvel

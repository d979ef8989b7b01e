#pragma once

namespace platform {
class Scene;
}

namespace quorvel {

// The scene the application opens with: the boot logo (no code loads it by name).
inline constexpr const char* kBootScene = "boot";
// The title scene the boot logo loads.
inline constexpr const char* kTitleScene = "Quorvel";

// Builds the boot scene: our emblem and its lettering, revealed by LogoIntro under a curtain.
void BuildBoot(platform::Scene& scene);
// Builds the title scene: the nebula and stars under a sweeping hue, the title text, the curtain.
void BuildTitle(platform::Scene& scene);

}  // namespace quorvel

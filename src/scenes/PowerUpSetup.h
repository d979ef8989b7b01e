#pragma once

namespace platform {
class CanvasGroup;
class Engine;
class GameObject;
class Rigidbody2D;
class Scene;
class Transform;
}  // namespace platform

namespace quorvel {

class HyperSpace;
struct OnScreenControls;
class MagnetPowerUp;
class ObjectPooler;
class PlayerHealth;
class PlayerHyperspace;
class PowerUpFeedbacks;
class SaveManager;
class ShieldPowerUp;

// Template name of the magnet ring; pooled copies are named after it with "(Clone)".
inline constexpr const char* kMagnetTemplate = "Magnet";
inline constexpr const char* kPowerUpsPoolGroup = "Power-ups";

// Registers the template of the magnet ring.
void RegisterPowerUpTemplates(platform::Engine& engine);

// Appends the group "Power-ups" with the magnet rings' entry to the scene's pool.
void AddPowerUpPools(platform::Scene& scene, ObjectPooler& pooler);

// Makes the ship's shield object (tagged "Shied", inactive while no shield is up) a trigger that
// enemy bullets stop at, with a neon bubble that shows for as long as the shield is up.
void BuildShieldBubble(platform::Scene& scene, platform::GameObject& shield);

// What the power-ups are wired to: the ship's parts, the profile, the pause control's group
// and the on-screen buttons that show their meters.
struct PowerUpLinks {
  PlayerHyperspace* hyperspace = nullptr;
  PlayerHealth* health = nullptr;
  platform::Rigidbody2D* rb = nullptr;
  platform::GameObject* shield = nullptr;  // the ship's shield object, tagged "Shied"
  SaveManager* saveManager = nullptr;
  platform::CanvasGroup* pauseGroup = nullptr;
  const OnScreenControls* controls = nullptr;
};

// What BuildPowerUps made.
struct PowerUps {
  PowerUpFeedbacks* feedbacks = nullptr;
  HyperSpace* hyperspace = nullptr;
  MagnetPowerUp* magnet = nullptr;
  ShieldPowerUp* shield = nullptr;
};

// Builds the feedback singleton and the hyperspace, magnet and shield power-ups, each showing
// its meter, icon and frame on its on-screen button, all gated by the ship's shield. The shield
// sparkles as it rises and falls, and the screen flashes (its bloom) both times.
PowerUps BuildPowerUps(platform::Scene& scene, const PowerUpLinks& links);

}  // namespace quorvel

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
class MagnetPowerUp;
class ObjectPooler;
class PlayerHealth;
class PlayerHyperspace;
class PowerUpFeedbacks;
class SaveManager;
class SeismicChargePowerUp;
class ShieldPowerUp;
class SingularityPowerUp;

// Template names; pooled copies are named after them with "(Clone)".
inline constexpr const char* kMagnetTemplate = "Magnet";
inline constexpr const char* kChargeTemplate = "Charge";
inline constexpr const char* kSingularityIgniteTemplate = "Singularity Ignite";
inline constexpr const char* kSingularityTemplate = "Singularity";
inline constexpr const char* kPowerUpsPoolGroup = "Power-ups";

// Registers the templates of the magnet ring, the seismic charge, the singularity's spark and
// its black hole.
void RegisterPowerUpTemplates(platform::Engine& engine);

// Appends the group "Power-ups" with the entries of those four to the scene's pool.
void AddPowerUpPools(platform::Scene& scene, ObjectPooler& pooler);

// What the power-ups are wired to: the ship's parts, the profile, the pause control's group
// and the heads-up display's canvas (or a child of it) that the meters go under.
struct PowerUpLinks {
  PlayerHyperspace* hyperspace = nullptr;
  PlayerHealth* health = nullptr;
  platform::Rigidbody2D* rb = nullptr;
  platform::GameObject* shield = nullptr;  // the ship's shield object, tagged "Shied"
  SaveManager* saveManager = nullptr;
  platform::CanvasGroup* pauseGroup = nullptr;
  platform::Transform* hud = nullptr;
  platform::Transform* muzzle = nullptr;  // where the singularity's spark leaves the ship
};

// What BuildPowerUps made.
struct PowerUps {
  PowerUpFeedbacks* feedbacks = nullptr;
  HyperSpace* hyperspace = nullptr;
  MagnetPowerUp* magnet = nullptr;
  ShieldPowerUp* shield = nullptr;
  SingularityPowerUp* singularity = nullptr;
  SeismicChargePowerUp* seismic = nullptr;
};

// Builds the feedback singletons and the hyperspace, magnet, shield, singularity and seismic
// charge power-ups, each with its meter, icon and frame on the heads-up display, all gated by
// the ship's shield.
PowerUps BuildPowerUps(platform::Scene& scene, const PowerUpLinks& links);

}  // namespace quorvel

#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace platform {
class CanvasGroup;
class Engine;
class Rigidbody2D;
class Transform;
}  // namespace platform

namespace quorvel {

class HyperSpace;
struct OnScreenControls;
struct PowerUpButton;
class MagnetPowerUp;
class ObjectPooler;
class PlayerHealth;
class PlayerHyperspace;
class PowerUp;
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
  platform::Transform* muzzle = nullptr;  // where the singularity's spark leaves the ship
};

// A power-up's meter: the charge at the start and per second.
struct MeterSetting {
  const char* name = "";
  float start = 0;
  float regen = 0;
};

// Wires a power-up to the links, shown by the ring, radial meter and icon of its on-screen
// button, with a burst played when it fires.
void WirePowerUp(PowerUp& p, const PowerUpLinks& links, const MeterSetting& meter,
                 const PowerUpButton& display);

// A power-up of kind T on a new object "<name> Power-Up", wired by WirePowerUp; it wakes once
// wired.
template <class T>
T& AddPowerUp(platform::Scene& scene, const PowerUpLinks& links, const MeterSetting& meter,
              const PowerUpButton& display) {
  platform::GameObject& o = scene.CreateObject(std::string(meter.name) + " Power-Up");
  o.SetActive(false);
  T& p = o.AddComponent<T>();
  WirePowerUp(p, links, meter, display);
  o.SetActive(true);
  return p;
}

// What BuildPowerUps made.
struct PowerUps {
  PowerUpFeedbacks* feedbacks = nullptr;
  HyperSpace* hyperspace = nullptr;
  MagnetPowerUp* magnet = nullptr;
  ShieldPowerUp* shield = nullptr;
  SingularityPowerUp* singularity = nullptr;
  SeismicChargePowerUp* seismic = nullptr;
};

// Builds the feedback singletons and the five power-ups (hyperspace, magnet, shield, singularity,
// seismic charge), each showing
// its meter, icon and frame on its on-screen button, all gated by the ship's shield. The shield
// sparkles as it rises and falls, and the screen flashes (its bloom) both times.
PowerUps BuildPowerUps(platform::Scene& scene, const PowerUpLinks& links);

}  // namespace quorvel

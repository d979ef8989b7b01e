#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "powerups/Bar.h"

namespace platform {
class GameObject;
class Image;
class Material;
class ParticleSystem;
}  // namespace platform

namespace quorvel {

class Gamepad;
class PlayerHealth;
class PlayerHyperspace;
class SaveManager;

// What every fired power-up shares: a charge meter shown on the heads-up display, its own input
// copy, and the one gate that decides whether a press fires. While its meter is full it also
// re-arms the ship's hyperspace jump. A subclass names its action, its unlock test and its
// effect; on its own the base never fires.
class PowerUp : public platform::Component {
 public:
  PowerUp();
  ~PowerUp() override;

  std::unique_ptr<Gamepad> gamepad;
  platform::Ref<SaveManager> saveManager;
  Bar bar;
  platform::Ref<platform::Image> barToFill;
  platform::Image* icons = nullptr;      // may be absent
  platform::Image* container = nullptr;  // may be absent
  std::shared_ptr<platform::Material> containerReady;
  std::shared_ptr<platform::Material> iconReady;
  std::shared_ptr<platform::Material> containerNotReady;
  std::shared_ptr<platform::Material> iconNotReady;
  platform::ParticleSystem* ps = nullptr;  // may be absent
  platform::Ref<PlayerHyperspace> hyperspace;
  platform::Ref<PlayerHealth> health;
  platform::GameObject* shield = nullptr;  // may be absent

  // Subscribes the power-up's own action on the gamepad bindings to CheckIfWeCanTrigger.
  virtual void AssignBindings() {}
  // Whether the profile owns the power-up.
  [[nodiscard]] virtual bool GetPowerUp() { return false; }
  // The power-up's effect, once the trigger gate let it through.
  virtual void TriggerPowerUp() {}

  // Fires when the ship is alive and visible, the power-up is owned, no shield is up and the
  // meter is full; otherwise does nothing.
  void CheckIfWeCanTrigger();
  // Plays the burst on the power-up's object, when it has one.
  void TriggerVFX();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateGUI();
  void CreateBinding();
};

}  // namespace quorvel

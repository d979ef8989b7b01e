#pragma once

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/input/GenericGamepad.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "powerups/PickupTestField.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpFeedbacks.h"
#include "run/PlayerHealth.h"
#include "run/PlayerHyperspace.h"
#include "scenes/HudControls.h"
#include "scenes/PowerUpSetup.h"
#include "support/InputFixture.h"

namespace poweruptest {

// The pick-up field with what the power-ups need around the ship: its lives, its jump (with a
// hull renderer, so it shows as not hidden), an inactive shield object tagged "Shied", the
// feedback singleton, and devices that start with nothing held.
class PowerUpField : public pickuptest::PickupTestField {
 public:
  static constexpr int kPad = 5;

  PowerUpField();
  ~PowerUpField() override;

  // A particle system that plays only when told.
  static platform::ParticleSystem& Quiet(platform::GameObject& o);

  template <class T>
  T& AddPowerUp(float amount, float regen = 0) {
    return quorvel::AddPowerUp<T>(*scene, Links(),
                                  {.name = "Probe", .start = amount, .regen = regen}, Display());
  }
  // What the scene's power-ups are wired to.
  [[nodiscard]] quorvel::PowerUpLinks Links() const;
  // A new on-screen power-up button on the display, for a power-up's meter and looks.
  [[nodiscard]] quorvel::PowerUpButton Display();

  // One press and release of a gamepad button, a frame each.
  void Press(platform::GamepadButton button) {
    platform::GenericGamepad::SetVirtualButton(kPad, button, true);
    Step(1);
    platform::GenericGamepad::SetVirtualButton(kPad, button, false);
    Step(1);
  }

  platform::SpriteRenderer* hull = nullptr;
  platform::Rigidbody2D* body = nullptr;
  quorvel::PlayerHealth* health = nullptr;
  quorvel::PlayerHyperspace* hyper = nullptr;
  platform::GameObject* shieldObject = nullptr;
  quorvel::PowerUpFeedbacks* feedbacks = nullptr;
  platform::Transform* hud = nullptr;  // the display canvas the power-up buttons go under
};

}  // namespace poweruptest

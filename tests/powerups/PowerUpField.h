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
#include "support/InputFixture.h"

namespace poweruptest {

// The pick-up field with what the power-ups need around the ship: its lives, its jump (with a
// hull renderer, so it shows as not hidden), an inactive shield object tagged "Shied", the
// feedback singleton, and devices that start with nothing held.
class PowerUpField : public pickuptest::PickupTestField {
 public:
  static constexpr int kPad = 5;

  PowerUpField() {
    testsupport::InputFixture::ResetDevices();
    using namespace platform;
    hull = &ship->AddComponent<SpriteRenderer>();
    body = ship->GetComponent<Rigidbody2D>();
    health = &ship->AddComponent<quorvel::PlayerHealth>();
    hyper = &ship->AddComponent<quorvel::PlayerHyperspace>();
    hyper->sr = {hull};
    hyper->health = {health};
    hyper->saveManager = profile;
    hyper->rb = body;
    hyper->col = {ship->GetComponent<CircleCollider2D>()};
    hyper->hyperTrailVFX = &Quiet(scene->CreateObject("Trail"));
    hyper->hyperSpaceSpecialCollider = &scene->CreateObject("Light Speed");
    hyper->timeBeforeEntering = 0.25f;
    hyper->hyperspaceTime = 1;

    shieldObject = &scene->CreateObject("Shield");
    shieldObject->tag = std::string(quorvel::Tags::kShied);
    shieldObject->AddComponent<Rigidbody2D>();
    shieldObject->AddComponent<CircleCollider2D>().SetTrigger(true);
    shieldObject->SetActive(false);

    feedbacks = &scene->CreateObject("Feedbacks").AddComponent<quorvel::PowerUpFeedbacks>();
    feedbacks->alphaGroup = &scene->CreateObject("Pause").AddComponent<CanvasGroup>();
  }
  ~PowerUpField() override { testsupport::InputFixture::ResetDevices(); }

  static platform::ParticleSystem& Quiet(platform::GameObject& o) {
    auto& ps = o.AddComponent<platform::ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    ps.Stop();  // it may have started on creation
    ps.Clear();
    return ps;
  }

  // A power-up of kind T on its own object, wired to the ship, the shield and a heads-up
  // display element of its own, its meter at `amount` and filling by `regen` a second.
  template <class T>
  T& AddPowerUp(float amount, float regen = 0) {
    using namespace platform;
    GameObject& o = scene->CreateObject("PowerUp");
    o.SetActive(false);
    T& p = o.AddComponent<T>();
    p.saveManager = profile;
    p.bar.powerUpAmount = amount;
    p.bar.powerUpRegenAmount = regen;
    p.barToFill = &scene->CreateObject("Fill").AddComponent<Image>();
    p.icons = &scene->CreateObject("Icon").AddComponent<Image>();
    p.container = &scene->CreateObject("Frame").AddComponent<Image>();
    p.containerReady = Material::Create("Frame Ready");
    p.iconReady = Material::Create("Icon Ready");
    p.containerNotReady = Material::Create("Frame Spent");
    p.iconNotReady = Material::Create("Icon Spent");
    p.ps = &Quiet(scene->CreateObject("Fired"));
    p.hyperspace = hyper;
    p.health = health;
    p.shield = shieldObject;
    o.SetActive(true);
    return p;
  }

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
};

}  // namespace poweruptest

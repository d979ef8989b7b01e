/*
 * Splits thrust over three places: SpeedPlayer and StopPlayer flip enableSpeed and the sound,
 * FixedUpdate applies the force in physics steps, and Update fades the flame on frames without
 * thrust. PlayerRotation calls the same two methods in automatic mode.
 */
#include "run/PlayerSpeed.h"

#include <algorithm>

#include "assets/SoundNames.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "run/PlayerHyperspace.h"
#include "services/AudioAlchemist.h"
#include "services/Gamepad.h"

namespace quorvel {

using namespace platform;

PlayerSpeed::PlayerSpeed() = default;
PlayerSpeed::~PlayerSpeed() = default;

void PlayerSpeed::Awake() {
  gamepad = std::make_unique<Gamepad>();
  gamepad->Player().Speed().started.AddListener(
      [this](const Gamepad::CallbackContext&) { SpeedPlayer(); });
  gamepad->Player().Speed().canceled.AddListener(
      [this](const Gamepad::CallbackContext&) { StopPlayer(); });
}

void PlayerSpeed::OnEnable() {
  gamepad->Player().Enable();
}
void PlayerSpeed::OnDisable() {
  gamepad->Player().Disable();
}

void PlayerSpeed::SpeedPlayer() {
  // A press while hidden is dropped, not remembered, so it gives no thrust after the ship
  // reappears.
  if (hyperspace->GetHyperSpaceState()) return;
  enableSpeed = true;
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kTrust);
}

void PlayerSpeed::StopPlayer() {
  // There is no hidden check here: a release during a jump must count, or thrust and its looping
  // sound would go on.
  enableSpeed = false;
  AudioAlchemist::Instance.Call(&AudioAlchemist::StopSound, SoundNames::kTrust);
}

void PlayerSpeed::StopAlphaEngine() {
  rb->SetVelocity({0, 0});
  if (trust) trust->SetFloat(Material::kAlpha, 0);
}

void PlayerSpeed::FixedUpdate() {
  if (hyperSpace->GetHyperSpaceState()) rb->SetVelocity({0, 0});
  if (!enableSpeed) return;
  rb->AddRelativeForce({0, speed}, ForceMode2D::Force);
  if (trust) {
    alphaValue = 1;
    trust->SetFloat(Material::kAlpha, 1);
  }
}

void PlayerSpeed::Update() {
  if (enableSpeed || !trust) return;
  // At a decreaseRate of 2 and 0.1 s frames the level goes 1, 0.8, 0.6 and reaches 0 after 0.5 s;
  // max keeps it from going negative.
  alphaValue = std::max(0.0f, alphaValue - decreaseRate * Time::deltaTime());
  trust->SetFloat(Material::kAlpha, alphaValue);
}

}  // namespace quorvel

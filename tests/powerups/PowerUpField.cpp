/*
 * Extends the pick-up field with the ship's health, hyperspace jump, shield and feedbacks, and
 * supplies the two things AddPowerUp() needs for each power-up: Links() for the wiring and
 * Display() for a button. The jump reuses the body and collider that the base constructor put on
 * the ship, so it acts on the same object that tests move.
 */
#include "powerups/PowerUpField.h"

#include "assets/GameShapes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace poweruptest {

PowerUpField::PowerUpField() {
  // Virtual buttons are set through static calls and outlive a test, so they are cleared here and
  // again in the destructor.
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
  // With these short times a jump is over within the 4 seconds that LandJump() steps before it
  // expects the hull to show.
  hyper->timeBeforeEntering = 0.25f;
  hyper->hyperspaceTime = 1;

  shieldObject = &scene->CreateObject("Shield");
  shieldObject->tag = std::string(quorvel::Tags::kShied);
  shieldObject->AddComponent<Rigidbody2D>();
  shieldObject->AddComponent<CircleCollider2D>().SetTrigger(true);
  // Starts inactive because a raised shield makes the power-up gate refuse to fire.
  shieldObject->SetActive(false);

  feedbacks = &scene->CreateObject("Feedbacks").AddComponent<quorvel::PowerUpFeedbacks>();
  feedbacks->alphaGroup = &scene->CreateObject("Pause").AddComponent<CanvasGroup>();
  hud = &UiFactory::CreateCanvas(*scene, "HUD", 10).transform();
}

PowerUpField::~PowerUpField() {
  testsupport::InputFixture::ResetDevices();
}

platform::ParticleSystem& PowerUpField::Quiet(platform::GameObject& o) {
  auto& ps = o.AddComponent<platform::ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  ps.Stop();  // it may have started on creation
  ps.Clear();
  return ps;
}

// A power-up of kind T built by the scene's own power-up builder, wired to the ship, the shield
// and the display, its meter at `amount` and filling by `regen` a second.

quorvel::PowerUpLinks PowerUpField::Links() const {
  // The controls link is not set here, since AddPowerUp() passes its own button from Display().
  quorvel::PowerUpLinks links;
  links.hyperspace = hyper;
  links.health = health;
  links.rb = body;
  links.shield = shieldObject;
  links.saveManager = profile;
  links.pauseGroup = feedbacks->alphaGroup.get();
  return links;
}

// Every call builds another button at the same spot, so probes in one test overlap on screen; they
// are fired by gamepad or by a direct call, not by pointing.
quorvel::PowerUpButton PowerUpField::Display() {
  return quorvel::BuildPowerUpButton(*scene, *hud, "Probe Button",
                                     {.anchor = {1, 0}, .at = {-100, 100}, .size = 100},
                                     platform::GamepadButton::South, quorvel::shapes::kMagnetIcon);
}

}  // namespace poweruptest

#include "soak/Pilot.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/GenericGamepad.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/GameManager.h"
#include "run/PlayerHealth.h"
#include "services/Tags.h"

namespace soak {

using platform::GameObject;
using platform::GamepadButton;
using platform::GenericGamepad;
using platform::Vector2;
using quorvel::GameManager;

namespace {

constexpr float kDangerRadius = 3.0f;     // closer hazards are fled from
constexpr float kAwarenessRadius = 7.0f;  // hazards further away do not push
constexpr float kAimTolerance = 12.0f;    // degrees off the nose that still fire
constexpr GamepadButton kPowerUpButtons[] = {
    GamepadButton::East, GamepadButton::North, GamepadButton::LeftShoulder,
    GamepadButton::RightShoulder, GamepadButton::RightTrigger};

Vector2 Flat(const platform::Vector3& v) {
  return {v.x, v.y};
}

// The heading of the ship's nose in degrees, as the ship's rotation counts them (0 is up).
float HeadingOf(Vector2 direction) {
  return std::atan2(-direction.x, direction.y) * 57.2957795f;
}

float AngleBetween(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

std::uint32_t Bit(GamepadButton button) {
  return 1u << static_cast<int>(button);
}

}  // namespace

Pilot::~Pilot() {
  GenericGamepad::RemoveVirtual(kPad);
}

void Pilot::Press(GamepadButton button) {
  Hold(button, true);
  pressedThisFrame_ |= Bit(button);
}

void Pilot::Hold(GamepadButton button, bool down) {
  GenericGamepad::SetVirtualButton(kPad, button, down);
}

void Pilot::LetGoOfEverything() {
  GenericGamepad::RemoveVirtual(kPad);
  pressedThisFrame_ = 0;
}

bool Pilot::Tap(platform::Scene& scene, const char* name) {
  GameObject* o = scene.Find(name);
  if (!o || !o->activeInHierarchy()) return false;
  auto* rt = o->GetComponent<platform::RectTransform>();
  if (!rt) return false;
  platform::RectF r = rt->screenRect();
  scene.System<platform::EventSystem>().Tap({r.x + r.w / 2, r.y + r.h / 2});
  return true;
}

void Pilot::Fly(platform::Scene& scene) {
  // Buttons pressed for one frame are let go of first, so the next press is a new press.
  for (int b = 0; b < static_cast<int>(platform::kGamepadButtonCount); ++b) {
    if (pressedThisFrame_ & (1u << b)) Hold(static_cast<GamepadButton>(b), false);
  }
  pressedThisFrame_ = 0;

  GameManager* manager = GameManager::Instance.get();
  if (&scene != scene_ || (manager && !sceneLife_.alive())) {  // a new scene: the menu again
    if (stage_ == Stage::Over) ++restarts_;
    scene_ = &scene;
    sceneLife_ = manager ? manager->lifeToken() : platform::LifeToken{};
    stage_ = Stage::Menu;
    lives_ = -1;
    wait_ = Between(20, 120);
    LetGoOfEverything();
  }
  GameManager* game = GameManager::Instance.get();
  if (!game) return;
  if (game->GetGameState() == GameManager::GameState::GameOver && stage_ != Stage::Over) {
    stage_ = Stage::Over;
    wait_ = Between(150, 300);  // the board fades in
    LetGoOfEverything();
  }
  switch (stage_) {
    case Stage::Menu:
      AtMenu(scene);
      break;
    case Stage::Flying:
      InFlight(scene);
      break;
    case Stage::Paused:
      WhilePaused();
      break;
    case Stage::Over:
      AtGameOver(scene);
      break;
  }
}

void Pilot::AtMenu(platform::Scene& scene) {
  if (scene.FindWithTag(quorvel::Tags::kPlayer)) {
    stage_ = Stage::Flying;
    ++runsStarted_;
    powerUpWait_ = Between(60, 240);
    return;
  }
  if (--wait_ > 0) return;
  wait_ = 60;  // tried again a second later if the button is not there yet
  Tap(scene, "Start Button");
}

void Pilot::InFlight(platform::Scene& scene) {
  if (Chance(1.0 / 2400)) {  // about once every 40 s
    LetGoOfEverything();
    Press(GamepadButton::Start);
    stage_ = Stage::Paused;
    wait_ = Between(30, 240);
    ++pauses_;
    return;
  }
  GameObject* ship = scene.FindWithTag(quorvel::Tags::kPlayer);
  if (!ship) {  // between lives: the ship is away
    GenericGamepad::SetVirtualStick(kPad, {});
    Hold(GamepadButton::South, false);
    return;
  }
  std::vector<quorvel::PlayerHealth*> health = scene.FindObjectsOfType<quorvel::PlayerHealth>(true);
  if (!health.empty() && health.front()->maxLives != lives_) {  // a new life (or an extra one)
    lives_ = health.front()->maxLives;
    // Mostly 10 to 45 s; one life in four lasts 2 to 6 minutes, and one in twelve half an hour,
    // long enough for the later waves and the boss.
    // The first run is short (10 to 20 s a life), so even a short soak restarts.
    const int draw = Between(0, 11);
    carefulFrames_ = runsStarted_ == 1 ? Between(640, 1280)
                     : draw == 0       ? Between(115200, 153600)
                     : draw < 4        ? Between(7680, 23040)
                                       : Between(640, 2880);
  }
  if (carefulFrames_ > 0) --carefulFrames_;
  const bool careless = carefulFrames_ == 0;
  const Vector2 at = Flat(ship->transform().position());
  Vector2 push{};
  GameObject* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (GameObject* h : scene.FindAllWithTag(quorvel::Tags::kHazard)) {
    Vector2 away = at - Flat(h->transform().position());
    float d = away.magnitude();
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = h;
    }
    if (d > 0.001f && d < kAwarenessRadius) push += away / (d * d);
  }

  Vector2 heading;
  bool thrust = false;
  if (careless && nearest) {
    heading = (Flat(nearest->transform().position()) - at).normalized();
    thrust = true;
  } else if (wander_ > 0) {
    --wander_;
    heading = wanderHeading_;
    thrust = true;
  } else if (nearest && nearestDistance < kDangerRadius && push.magnitude() > 0.001f) {
    heading = push.normalized();  // open space is away from what is close
    thrust = true;
  } else if (nearest) {
    heading = (Flat(nearest->transform().position()) - at).normalized();
  } else {
    heading = (-at).normalized();  // nothing out: drift back toward the middle
    thrust = at.magnitude() > 2.0f;
  }
  if (wander_ == 0 && Chance(1.0 / 600)) {
    wander_ = Between(20, 90);
    float angle = static_cast<float>(Between(0, 359)) / 57.2957795f;
    wanderHeading_ = {std::cos(angle), std::sin(angle)};
  }
  GenericGamepad::SetVirtualStick(kPad, heading);
  Hold(GamepadButton::South, thrust);

  if (fireCooldown_ > 0) --fireCooldown_;
  if (nearest && fireCooldown_ == 0) {
    float toTarget = HeadingOf(Flat(nearest->transform().position()) - at);
    if (AngleBetween(toTarget, ship->transform().rotation()) < kAimTolerance) {
      Press(GamepadButton::West);
      ++shots_;
      fireCooldown_ = Between(4, 12);
    }
  }
  if (--powerUpWait_ <= 0) {
    Press(kPowerUpButtons[Between(0, std::size(kPowerUpButtons) - 1)]);
    ++powerUpPresses_;
    powerUpWait_ = Between(60, 400);
  }
}

void Pilot::WhilePaused() {
  if (--wait_ > 0) return;
  Press(GamepadButton::Start);
  stage_ = Stage::Flying;
}

void Pilot::AtGameOver(platform::Scene& scene) {
  if (--wait_ > 0) return;
  wait_ = 60;  // tried again a second later if the board does not take the tap yet
  Tap(scene, "Restart Button");
}

}  // namespace soak

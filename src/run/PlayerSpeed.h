#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Material;
class Rigidbody2D;
}  // namespace platform

namespace quorvel {

class Gamepad;
class PlayerHyperspace;

// The ship's thrust: while on, each physics step pushes along the nose; the engine flame shows
// full while thrusting and fades afterwards.
class PlayerSpeed : public platform::Component {
 public:
  PlayerSpeed();
  ~PlayerSpeed() override;

  // The engine-flame material; its "_Alpha" is the flame's visibility. May be absent.
  std::shared_ptr<platform::Material> trust;
  float alphaValue = 0;
  float decreaseRate = 0;
  platform::Ref<platform::Rigidbody2D> rb;
  float speed = 0;
  platform::Ref<PlayerHyperspace> hyperspace;
  std::unique_ptr<Gamepad> gamepad;
  platform::Ref<PlayerHyperspace> hyperSpace;
  bool enableSpeed = false;

  // The thrust press: thrust along the nose with its sound, from the next step (not during a
  // jump).
  void SpeedPlayer();
  // The thrust release: no more thrust, and its sound stops.
  void StopPlayer();
  // The death's stop: no velocity, no flame (the flame level is kept for later).
  void StopAlphaEngine();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace quorvel

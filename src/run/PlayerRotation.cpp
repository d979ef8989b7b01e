/*
 * Gamepad callbacks only store the stick value; Update applies it once per frame. In automatic
 * mode the same value drives PlayerSpeed, with the automatic flag turning a held stick into single
 * start and stop calls. Update does nothing while the ship is hidden.
 */
#include "run/PlayerRotation.h"

#include "platform/core/GameObject.h"
#include "run/PlayerHyperspace.h"
#include "run/PlayerSpeed.h"
#include "services/Gamepad.h"

namespace quorvel {

using namespace platform;

PlayerRotation::PlayerRotation() = default;
PlayerRotation::~PlayerRotation() = default;

void PlayerRotation::Awake() {
  gamepad = std::make_unique<Gamepad>();
  auto rotation = gamepad->Player();
  rotation.Rotation().performed.AddListener(
      [this](const Gamepad::CallbackContext& c) { rotate = c.ReadValue<Vector2>(); });
  rotation.Rotation().canceled.AddListener([this](const Gamepad::CallbackContext&) {
    rotate = {0, 0};
  });
}

void PlayerRotation::OnEnable() {
  gamepad->Player().Enable();
}
void PlayerRotation::OnDisable() {
  gamepad->Player().Disable();
}

void PlayerRotation::Update() {
  // Checked before the latch can change: SpeedPlayer ignores calls while hidden, so setting
  // automatic then would leave the flag on without thrust.
  if (hyperSpace->GetHyperSpaceState()) return;
  const bool idle = rotate.x == 0 && rotate.y == 0;
  switch (state) {
    case SpeedType::Automatic:
      if (idle) {
        if (automatic) {
          automatic = false;
          speed->StopPlayer();
        }
        return;
      }
      if (!automatic) {
        automatic = true;
        speed->SpeedPlayer();
      }
      Turn();
      return;
    case SpeedType::Manual:
      // A released stick keeps the last heading, since (0, 0) has no direction to face.
      if (!idle) Turn();
      return;
  }
}

// The nose (local up) points along the stick; its length does not matter.
void PlayerRotation::Turn() {
  transform().SetUp(rotate);
}

}  // namespace quorvel

/*
 * Listeners store the stick's last value and Update turns it into page moves, one per push. The
 * input is enabled and disabled together with the component.
 */
#include "menus/SwipePageNavigator.h"

#include <cmath>

#include "platform/ui/SwipePageMenu.h"
#include "services/Gamepad.h"

namespace quorvel {

using namespace platform;

// Defined here because unique_ptr needs the complete Gamepad type to delete it, and the header
// just declares it.
SwipePageNavigator::SwipePageNavigator() = default;
SwipePageNavigator::~SwipePageNavigator() = default;

void SwipePageNavigator::Awake() {
  gamepad_ = std::make_unique<Gamepad>();
  auto read = [this](const Gamepad::CallbackContext& c) { stick_ = c.ReadValue<Vector2>(); };
  gamepad_->Player().Rotation().performed.AddListener(read);
  gamepad_->Player().Rotation().canceled.AddListener(
      [this](const Gamepad::CallbackContext&) { stick_ = {}; });
}

void SwipePageNavigator::OnEnable() {
  if (gamepad_) gamepad_->Player().Enable();
}

void SwipePageNavigator::OnDisable() {
  if (gamepad_) gamepad_->Player().Disable();
  stick_ = {};
  held_ = false;
}

void SwipePageNavigator::Update() {
  const float x = stick_.x;
  if (held_) {
    // At 0.7 a page turns, 0.4 still counts as held and 0.2 releases, so jitter around 0.6 turns
    // one page.
    if (std::fabs(x) < kReleaseAt) held_ = false;
    return;
  }
  if (x >= kPushAt) {
    held_ = true;
    swipe->NextPage();
  } else if (x <= -kPushAt) {
    held_ = true;
    swipe->PreviousPage();
  }
}

}  // namespace quorvel

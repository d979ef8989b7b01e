#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class SwipePageMenu;
}

namespace quorvel {

class Gamepad;

// Keyboard and gamepad paging of the swipe menu: a push of the stick (or the arrow keys, through
// the keyboard pad) to the right or left moves one page; the stick must come back toward the
// middle before the next push counts.
class SwipePageNavigator : public platform::Component {
 public:
  static constexpr float kPushAt = 0.6f;
  static constexpr float kReleaseAt = 0.3f;

  platform::Ref<platform::SwipePageMenu> swipe;

  SwipePageNavigator();
  ~SwipePageNavigator() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::unique_ptr<Gamepad> gamepad_;
  platform::Vector2 stick_;
  bool held_ = false;
};

}  // namespace quorvel

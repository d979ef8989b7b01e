#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Toggle;
}  // namespace platform

namespace quorvel {

// The "Swipe" setting: whether the menu's page backgrounds take the pointer, so that with it off
// a drag on them no longer moves the pages (the headers still do).
class SwipeDisabler : public platform::Component {
 public:
  platform::Ref<platform::Toggle> swipeToogle;
  std::vector<platform::Image*> backgrounds;

  void Start() override;
  // Applies and stores the toggle's state (bound to its value-changed event).
  void SwiperMenus();
  void SwiperEnabler(bool setters);
};

}  // namespace quorvel

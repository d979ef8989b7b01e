#pragma once

#include "platform/core/Component.h"

namespace platform {

// Clips everything below its object to its rectangle (the screen bounds of it, when rotated):
// drawing and pointer hits alike. The swipe menu's viewport and the dropdown list use one.
class RectMask : public Component {
 public:
  RectMask();
  ~RectMask() override;
};

}  // namespace platform

#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace platform {
class Image;
}

namespace quorvel {

// The highlight images of the control settings' options, one per option.
struct ButtonAlpha {
  std::vector<platform::Ref<platform::Image>> controlType;

  // Clears every highlight: alpha 0, the colour otherwise kept.
  void DisableAlphas();
};

}  // namespace quorvel

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
}

namespace quorvel {

// The curtain every load of the game opens from: opaque at creation, faded away on scaled time
// from the first frame.
class MainMenuManager : public platform::Component {
 public:
  platform::Ref<platform::Image> blackBackground;
  float fadeDuration = 0;

  void Awake() override;
  void Start() override;
};

}  // namespace quorvel

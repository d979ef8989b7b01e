#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
}

namespace quorvel {

// Sizes a shop rectangle when a scene event asks.
class UpgradeUIScaler : public platform::Component {
 public:
  float width = 100;
  float height = 100;
  platform::Ref<platform::RectTransform> rectTransform;

  void AdjustSize();
};

}  // namespace quorvel

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace quorvel {

// Reveals a text character by character: hidden from the first frame; the key G starts the
// reveal (or starts it again). The first character fades in over appearSpeed seconds, every
// later one shows 0.1 s after the one before, on scaled time.
class SlowAppear : public platform::Component {
 public:
  static constexpr float kLetterWait = 0.1f;

  platform::Ref<platform::Text> tmpText;
  float appearSpeed = 0.1f;

  [[nodiscard]] bool isAnimating() const { return isAnimating_; }

  void Start() override;
  void Update() override;

 private:
  void ResetTextVisibility();
  platform::Routine AppearLetters();

  bool isAnimating_ = false;
};

}  // namespace quorvel

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace quorvel {

class SaveManager;

// The star counter: 0.4 s of real time after each activation it writes the profile's star
// total, in plain digits.
class StarsUpdater : public platform::Component {
 public:
  static constexpr float kWait = 0.4f;

  platform::Ref<SaveManager> saveManager;
  platform::Ref<platform::Text> currencyStars;

  void OnEnable() override;

 private:
  platform::Routine StarsRoutine();
};

}  // namespace quorvel

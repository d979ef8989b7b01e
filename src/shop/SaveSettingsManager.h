#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace quorvel {

class Customizer;

// Brings back the applied colour set ("Radiance") shortly after each load.
class SaveSettingsManager : public platform::Component {
 public:
  static constexpr float kLoadDelay = 0.5f;

  platform::Ref<Customizer> customizer;

  void Start() override;
  void LoadRadiance();

 private:
  platform::Routine LoadLater();
};

}  // namespace quorvel

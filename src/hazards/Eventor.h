#pragma once

#include "hazards/ChallengeSelector.h"
#include "platform/core/Component.h"

namespace quorvel {

// Runs the asteroid rain on request. Its runs belong to this component, so the end of a wave
// does not stop them.
class Eventor : public platform::Component {
 public:
  ChallengeSelector blueAsteroids;

  // Starts one run of the rain.
  void TriggerAsteroidsRain();
};

}  // namespace quorvel

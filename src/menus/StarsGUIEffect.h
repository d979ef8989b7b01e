#pragma once

#include "platform/core/Component.h"

namespace platform {
class FeedbackPlayer;
}

namespace quorvel {

// Plays its feedback (a little scale punch of the star counter) at each activation.
class StarsGUIEffect : public platform::Component {
 public:
  platform::FeedbackPlayer* scaleFeedback = nullptr;  // may be left empty

  void OnEnable() override;
};

}  // namespace quorvel

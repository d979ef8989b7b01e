#pragma once

#include "platform/core/Component.h"

namespace quorvel {

// Scene glue on the game-over board's object: when the last life switches the board on, the
// run manager goes to its game-over state in the same step (and fades the board's screen in).
class GameOverRelay : public platform::Component {
 public:
  void OnEnable() override;
};

}  // namespace quorvel

#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace quorvel {

class SaveManager;
class ScoreManager;

// The game-over board. Its object stays off during a run; on its first frame after the ship's
// last death switched it on, it takes over the screen, shows score, stars and their sum, offers
// the sum to the profile as high score, saves and fades in.
class GameOverManager : public platform::Component {
 public:
  platform::Ref<ScoreManager> scoreManager;
  platform::Ref<SaveManager> saveManager;
  platform::Ref<platform::Text> scoreText;
  platform::Ref<platform::Text> starsText;
  platform::Ref<platform::Text> totalScoreText;
  platform::Ref<platform::GameObject> gameplayCanvas;
  platform::Ref<platform::GameObject> pauseCanvas;
  platform::Ref<platform::GameObject> gameOverCanvas;
  platform::Ref<platform::CanvasGroup> canvasGroup;  // the board, faded in
  float fadeTime = 0;                                // fade-in, scaled seconds
  int finalScore = 0;                                // the run's score plus its stars

  void Start() override;

 private:
  platform::Routine FadeIn();
};

}  // namespace quorvel

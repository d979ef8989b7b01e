#pragma once

#include <vector>

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace platform

namespace quorvel {

class DataPersistenceManager;
class SaveManager;
class ScoreManager;
class TrophyManager;

// The screens of a run that the run manager switches: what BuildRunScreens made.
struct RunScreens {
  // Entry 0: the main menu, also the pause screen.
  platform::GameObject* menu = nullptr;
  platform::CanvasGroup* menuGroup = nullptr;
  platform::GameObject* startButton = nullptr;
  platform::GameObject* resumeButton = nullptr;
  platform::GameObject* blackBackground = nullptr;
  platform::CanvasGroup* saveLoadGroup = nullptr;
  platform::GameObject* achievementsButton = nullptr;
  platform::GameObject* controlsButton = nullptr;
  platform::GameObject* deleteButton = nullptr;
  // Entry 2: the game-over screen and its board.
  platform::GameObject* gameOver = nullptr;
  platform::CanvasGroup* gameOverGroup = nullptr;
  platform::CanvasGroup* boardGroup = nullptr;
  platform::Text* boardScore = nullptr;
  platform::Text* boardStars = nullptr;
  platform::Text* boardTotal = nullptr;
  platform::GameObject* restartButton = nullptr;
  platform::GameObject* menuButton = nullptr;
  // The two curtains, drawn over everything.
  platform::Image* restartCurtain = nullptr;
  platform::Image* menuCurtain = nullptr;
};

// Builds the menu, game-over and curtain canvases (not yet wired to the run manager).
RunScreens BuildRunScreens(platform::Scene& scene);

}  // namespace quorvel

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
  platform::CanvasGroup* saveLoadGroup = nullptr;  // dims itself while locked
  platform::GameObject* pausedHeading = nullptr;   // shows with the pause backdrop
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
  platform::Text* boardBest = nullptr;  // the profile's best score, written by BestScoreText
  platform::GameObject* restartButton = nullptr;
  platform::GameObject* menuButton = nullptr;
  // The two curtains, drawn over everything.
  platform::Image* restartCurtain = nullptr;
  platform::Image* menuCurtain = nullptr;
};

// The pause screen's heading.
inline constexpr const char* kPausedHeading = "PAUSED";
// The board's labels beside its numbers.
inline constexpr const char* kBoardScoreLabel = "SCORE";
inline constexpr const char* kBoardStarsLabel = "STARS";
inline constexpr const char* kBoardTotalLabel = "TOTAL";
inline constexpr const char* kBoardBestLabel = "BEST";

// Builds the menu, game-over and curtain canvases (not yet wired to the run manager).
RunScreens BuildRunScreens(platform::Scene& scene);

}  // namespace quorvel

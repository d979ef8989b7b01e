#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/ui/Text.h"

namespace quorvel {

class BonusManager;
class PlayerHealth;
class SaveManager;

// The run's score and the stars collected in it. Every gain goes through UpdateScore: multiplied,
// added, shown, announced by a fading gain text; it may grant a life and let the boss in once.
class ScoreManager : public platform::Component {
 public:
  // A score above this lets the first boss in.
  static constexpr int kBossOneScore = 100000;
  // The gain text: a plus sign and the gain, wiggling and swelling.
  static constexpr std::string_view kGainTextBefore = "<wiggle><incr>+";
  static constexpr std::string_view kGainTextAfter = "</incr></wiggle>";

  static inline platform::InstanceSlot<ScoreManager> Instance;

  platform::Ref<BonusManager> bonus;
  platform::Ref<SaveManager> saveManager;
  platform::Ref<platform::Text> scoreText;
  platform::FeedbackPlayer* scoreFeedbacks = nullptr;  // may be absent; played at every gain
  platform::Ref<platform::Text> scoreEffector;         // the gain text
  float fadeRoutine = 0;                               // gain text fade, scaled seconds
  int score = 0;
  int stars = 0;                   // collected in this run
  int currentThreshold = 0;        // the score of the next extra life
  int thresholdIncrement = 10000;  // how far the threshold moves after each life
  platform::Ref<PlayerHealth> health;
  platform::Ref<platform::GameObject> bossOne;
  bool bossOneUnlocked = false;

  // Adds a gain of _score points times the multiplier.
  void UpdateScore(int _score);
  [[nodiscard]] int GetScore() const { return score; }
  [[nodiscard]] int GetStars() const { return stars; }
  // Counts one star of this run and adds it to the profile's total.
  void StarsPerRound();

  void Awake() override;

 private:
  platform::Routine GainTextFade();
};

}  // namespace quorvel

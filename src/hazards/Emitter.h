#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "hazards/ChallengeSelector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace platform {
class FeedbackPlayer;
class Text;
class Transform;
}  // namespace platform

namespace quorvel {

// The wave machine of the play field. It starts a wave with every challenge that the score has
// opened, checks the field every few seconds with a box query on the hazard layers, and once
// the field is clear it shows the next wave number, waits, and starts the next wave.
class Emitter : public platform::Component {
 public:
  enum class SpawnerState { Spawn = 0, Waiting = 1, Countdown = 2, Searching = 3 };

  // Seconds between two box checks of the field.
  static constexpr float kSearchInterval = 3.0f;
  // The banner text around the wave number. The closing tag does not match on purpose: the
  // banner has always been written this way and the text element tolerates it.
  static constexpr std::string_view kWaveTextBefore = "<bounce>Wave ";
  static constexpr std::string_view kWaveTextAfter = "</wave>";

  // The challenge table's minimum scores, in table order.
  static constexpr int kRedAsteroidScore = 0;
  static constexpr int kUfosScore = 5000;
  static constexpr int kSeekerScore = 20000;
  static constexpr int kBrutalerScore = 10001;
  static constexpr int kPortalerScore = 40000;
  static constexpr int kBonusserScore = 20001;
  static constexpr int kBurgerScore = 60000;
  static constexpr int kHyperAsteroidsScore = 90000;
  static constexpr int kUltraAsteroidsScore = 120000;
  static constexpr int kGreenAsteroidsScore = 140000;

  float timeBtwWaves = 0;
  float waveCountdown = 0;
  int wave = 1;
  platform::Ref<platform::Text> waveText;
  platform::FeedbackPlayer* waveFeed = nullptr;  // may be empty
  float searchCountdown = 0;
  platform::Ref<platform::Transform> enemyCounter;
  platform::LayerMask hazardLayer;
  float xRange = 0;
  float yRange = 0;
  SpawnerState spawnerState = SpawnerState::Spawn;
  ChallengeSelector redAsteroid, ufos, seeker, portaler, burger, brutaler, bonusser, ultraAsteroids,
      hyperAsteroids, greenAsteroids;
  // Minimum score to record, in insertion order (which is not the order of the scores).
  std::vector<std::pair<int, ChallengeSelector*>> hazardDict;

  void Start() override;
  void Update() override;

 private:
  void SpawnWave();
  void Search();
};

}  // namespace quorvel

#include "hazards/Emitter.h"

#include <charconv>
#include <string>
#include <system_error>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/ui/Text.h"
#include "run/ScoreManager.h"

namespace quorvel {

using namespace platform;

void Emitter::Start() {
  waveCountdown = timeBtwWaves;
  hazardDict = {{kRedAsteroidScore, &redAsteroid},
                {kUfosScore, &ufos},
                {kSeekerScore, &seeker},
                {kBrutalerScore, &brutaler},
                {kPortalerScore, &portaler},
                {kBonusserScore, &bonusser},
                {kBurgerScore, &burger},
                {kHyperAsteroidsScore, &hyperAsteroids},
                {kUltraAsteroidsScore, &ultraAsteroids},
                {kGreenAsteroidsScore, &greenAsteroids}};
  if (waveFeed) waveFeed->Play();
}

void Emitter::Update() {
  switch (spawnerState) {
    case SpawnerState::Spawn:
      SpawnWave();
      break;
    case SpawnerState::Searching:
      Search();
      break;
    case SpawnerState::Waiting:
      spawnerState = SpawnerState::Countdown;
      break;
    case SpawnerState::Countdown:
      waveCountdown -= Time::deltaTime();
      if (waveCountdown <= 0) {
        spawnerState = SpawnerState::Spawn;
        waveCountdown = timeBtwWaves;
      }
      break;
  }
}

// Every challenge the score has opened starts now, each sending its first object at once.
void Emitter::SpawnWave() {
  spawnerState = SpawnerState::Searching;
  const int score = ScoreManager::Instance.Call(&ScoreManager::GetScore);
  for (auto& [minimum, record] : hazardDict)
    if (minimum <= score) StartRoutine(record->LooperRoutine());
}

// Counts down to the next box check; a check that finds no hazard ends the wave.
void Emitter::Search() {
  searchCountdown -= Time::deltaTime();
  if (searchCountdown > 0) return;
  searchCountdown = kSearchInterval;
  const Vector3 centre = enemyCounter->position();
  if (Physics2D::OverlapBox({centre.x, centre.y}, {xRange, yRange}, 0, hazardLayer)) return;
  StopAllRoutines();  // spawns still owed are dropped
  spawnerState = SpawnerState::Waiting;
  wave += 1;
  // Written in place: the banner's text keeps its room from one wave to the next.
  std::string& banner = waveText->text;
  banner.assign(kWaveTextBefore);
  char number[16];
  const auto [end, error] = std::to_chars(number, number + sizeof number, wave);
  banner.append(number, error == std::errc() ? end : number);
  banner.append(kWaveTextAfter);
  if (waveFeed) waveFeed->Play();
}

}  // namespace quorvel

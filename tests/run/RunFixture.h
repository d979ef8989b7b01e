#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "run/BonusManager.h"
#include "run/GameManager.h"
#include "run/PlayerHealth.h"
#include "run/ScoreManager.h"
#include "support/EngineFixture.h"

namespace runtest {

// The pieces of a small "MainGame": run manager, score, bonus and a ship with five life icons,
// wired the way the real scene wires them. Rebuilt by every load of the scene.
struct MiniRun {
  quorvel::GameManager* game = nullptr;
  quorvel::ScoreManager* score = nullptr;
  quorvel::BonusManager* bonus = nullptr;
  quorvel::PlayerHealth* health = nullptr;
  platform::GameObject* ship = nullptr;
  platform::GameObject* board = nullptr;
  platform::GameObject* boss = nullptr;
  platform::GameObject* resume = nullptr;
  platform::GameObject* backdrop = nullptr;
  platform::GameObject* doubleHolder = nullptr;
  std::vector<platform::GameObject*> icons;
  int builds = 0;
};

// Scene values a test may change before the scene is (re)loaded.
struct MiniRunValues {
  int live = 3;
  int icons = 5;
  int memento = 1;
  int firstThreshold = 10000;
  int thresholdIncrement = 10000;
  float doubleDuration = 5.0f;
  float gainFade = 1.0f;
};

inline void BuildMiniRun(platform::Scene& s, MiniRun& run, const MiniRunValues& v) {
  using platform::GameObject;
  const int builds = run.builds + 1;
  run = MiniRun{};
  run.builds = builds;

  auto inactive = [&s](const char* name) {
    GameObject& o = s.CreateObject(name);
    o.SetActive(false);
    return &o;
  };
  run.resume = inactive("ResumeButton");
  run.backdrop = inactive("BlackBackground");
  run.board = inactive("GameOverBoard");
  run.boss = inactive("BossOne");
  run.doubleHolder = inactive("DoubleHolder");
  for (int i = 0; i < v.icons; ++i)
    run.icons.push_back(&s.CreateObject("Life" + std::to_string(i)));

  GameObject& holder = s.CreateObject("PlayerHolder");
  run.ship = &s.CreateObject("Ship", &holder.transform());
  run.health = &run.ship->AddComponent<quorvel::PlayerHealth>();
  run.health->lives = run.icons;
  run.health->live = v.live;
  run.health->gameoverManager = run.board;
  run.health->playerHolder = &holder;

  run.bonus = &s.CreateObject("Bonus").AddComponent<quorvel::BonusManager>();
  run.bonus->memento = v.memento;
  run.bonus->doubleHolder = run.doubleHolder;
  run.bonus->duration = v.doubleDuration;

  run.score = &s.CreateObject("Score").AddComponent<quorvel::ScoreManager>();
  run.score->bonus = run.bonus;
  run.score->health = run.health;
  run.score->bossOne = run.boss;
  run.score->currentThreshold = v.firstThreshold;
  run.score->thresholdIncrement = v.thresholdIncrement;
  run.score->fadeRoutine = v.gainFade;

  run.game = &s.CreateObject("GameManager").AddComponent<quorvel::GameManager>();
  run.game->resumeButton = run.resume;
  run.game->blackBackground = run.backdrop;
  run.game->gameoverObject = run.board;
}

// Loads a "MainGame" built from MiniRunValues and steps past its first frame.
class RunFixture : public testsupport::EngineFixture {
 public:
  RunFixture() {
    platform::Time::SetTimeScale(1);
    engine.RegisterScene("MainGame", [this](platform::Scene& s) { BuildMiniRun(s, run, values); });
  }
  void Load() {
    engine.LoadSceneNow("MainGame");
    Step();
  }
  ~RunFixture() override { platform::Time::SetTimeScale(1); }

  [[nodiscard]] int ActiveIcons() const {
    int n = 0;
    for (auto* icon : run.icons) n += icon->activeSelf() ? 1 : 0;
    return n;
  }

  MiniRunValues values;
  MiniRun run;
};

}  // namespace runtest

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gameservices/GameServices.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "progress/DataPersistenceManager.h"
#include "progress/FileDataHandler.h"
#include "progress/SaveManager.h"
#include "run/BonusManager.h"
#include "run/GameManager.h"
#include "run/GameOverManager.h"
#include "run/PlayerHealth.h"
#include "run/ScoreManager.h"
#include "services/AchievementIds.h"
#include "services/RecordingServices.h"
#include "services/TrophyManager.h"
#include "support/EngineFixture.h"

namespace runtest {

// The pieces of a small "MainGame": persistence, profile, achievements, run manager, score,
// bonus, game-over board and a ship with its life icons, wired the way the real scene wires
// them. Rebuilt by every load of the scene.
struct MiniRun {
  quorvel::DataPersistenceManager* persistence = nullptr;
  quorvel::SaveManager* profile = nullptr;
  quorvel::GameManager* game = nullptr;
  quorvel::ScoreManager* score = nullptr;
  quorvel::BonusManager* bonus = nullptr;
  quorvel::PlayerHealth* health = nullptr;
  quorvel::GameOverManager* gameOver = nullptr;
  platform::GameObject* ship = nullptr;
  platform::GameObject* board = nullptr;
  platform::GameObject* boss = nullptr;
  platform::GameObject* resume = nullptr;
  platform::GameObject* backdrop = nullptr;
  platform::GameObject* doubleHolder = nullptr;
  platform::GameObject* hud = nullptr;
  platform::GameObject* menu = nullptr;
  platform::GameObject* gameOverCanvas = nullptr;
  platform::ParticleSystem* explosion = nullptr;
  platform::ParticleSystem* bonusBurst = nullptr;
  std::shared_ptr<platform::Material> shipMaterial;
  std::vector<platform::SpriteRenderer*> shipSprites;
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
  float boardFade = 0.5f;
  bool withTrophies = true;
};

inline platform::ParticleSystem& AddQuietParticles(platform::GameObject& o) {
  auto& ps = o.AddComponent<platform::ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  return ps;
}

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

  run.persistence = &s.CreateObject("Persistence").AddComponent<quorvel::DataPersistenceManager>();
  run.profile = &s.CreateObject("Profile").AddComponent<quorvel::SaveManager>();
  for (auto ref : {&quorvel::SaveManager::magnetButton, &quorvel::SaveManager::shieldButton,
                   &quorvel::SaveManager::singularityButton, &quorvel::SaveManager::beamButton})
    run.profile->*ref = inactive("PowerButton");
  if (v.withTrophies) s.CreateObject("Trophies").AddComponent<quorvel::TrophyManager>();

  run.menu = &s.CreateObject("MenuCanvas");
  run.hud = inactive("HudCanvas");
  run.gameOverCanvas = inactive("GameOverCanvas");
  run.resume = inactive("ResumeButton");
  run.backdrop = inactive("BlackBackground");
  run.boss = inactive("BossOne");
  run.doubleHolder = inactive("DoubleHolder");
  for (int i = 0; i < v.icons; ++i)
    run.icons.push_back(&s.CreateObject("Life" + std::to_string(i)));

  run.board = inactive("GameOverBoard");
  run.gameOver = &run.board->AddComponent<quorvel::GameOverManager>();
  run.gameOver->gameplayCanvas = run.hud;
  run.gameOver->pauseCanvas = run.menu;
  run.gameOver->gameOverCanvas = run.gameOverCanvas;
  run.gameOver->saveManager = run.profile;
  run.gameOver->fadeTime = v.boardFade;

  GameObject& holder = s.CreateObject("PlayerHolder");
  run.ship = &s.CreateObject("Ship", &holder.transform());
  run.shipMaterial = platform::Material::Create("Ship");
  for (const char* part : {"Hull", "Wings"}) {
    auto& sprite =
        s.CreateObject(part, &run.ship->transform()).AddComponent<platform::SpriteRenderer>();
    sprite.sharedMaterial = run.shipMaterial;
    run.shipSprites.push_back(&sprite);
  }
  run.explosion = &AddQuietParticles(s.CreateObject("Explosion"));
  run.health = &run.ship->AddComponent<quorvel::PlayerHealth>();
  run.health->lives = run.icons;
  run.health->live = v.live;
  run.health->gameoverManager = run.board;
  run.health->playerHolder = &holder;
  run.health->sprites = run.shipSprites;
  run.health->mats = {run.shipMaterial};
  run.health->vfxDestroyed = run.explosion;

  GameObject& bonusObject = s.CreateObject("Bonus");
  run.bonusBurst = &AddQuietParticles(bonusObject);
  run.bonus = &bonusObject.AddComponent<quorvel::BonusManager>();
  run.bonus->memento = v.memento;
  run.bonus->ps = run.bonusBurst;
  run.bonus->doubleHolder = run.doubleHolder;
  run.bonus->duration = v.doubleDuration;

  run.score = &s.CreateObject("Score").AddComponent<quorvel::ScoreManager>();
  run.score->bonus = run.bonus;
  run.score->saveManager = run.profile;
  run.score->health = run.health;
  run.score->bossOne = run.boss;
  run.score->currentThreshold = v.firstThreshold;
  run.score->thresholdIncrement = v.thresholdIncrement;
  run.score->fadeRoutine = v.gainFade;
  run.gameOver->scoreManager = run.score;

  run.game = &s.CreateObject("GameManager").AddComponent<quorvel::GameManager>();
  run.game->resumeButton = run.resume;
  run.game->blackBackground = run.backdrop;
  run.game->gameoverObject = run.board;
  run.game->save = run.profile;
}

// An engine with its own data folder and a recording game-services client, whose "MainGame" is
// built from MiniRunValues.
class RunFixture : public testsupport::EngineFixture {
 public:
  RunFixture() {
    platform::Log::SetEcho(false);
    platform::Time::SetTimeScale(1);
    platform::DataDirectory::Set(data);
    platform::Preferences::Open(data);
    auto recorder = std::make_unique<services_test::RecordingServices>();
    services = recorder.get();
    platform::GameServices::Install(std::move(recorder));
    engine.RegisterScene("MainGame", [this](platform::Scene& s) { BuildMiniRun(s, run, values); });
  }
  void TearDown() override {
    EngineFixture::TearDown();
    platform::Preferences::Close();
    platform::GameServices::Reset();
    platform::DataDirectory::Set({});
    platform::Time::SetTimeScale(1);
    platform::Log::SetEcho(true);
  }

  // Loads "MainGame" and runs its first frame (the save file is read then).
  void Load() {
    engine.LoadSceneNow("MainGame");
    Step();
  }

  [[nodiscard]] int ActiveIcons() const {
    int n = 0;
    for (auto* icon : run.icons) n += icon->activeSelf() ? 1 : 0;
    return n;
  }
  [[nodiscard]] int Reports(std::string_view id) const { return services->ReportsOf(id); }
  // The record now in the save file, read the way the game reads it.
  [[nodiscard]] std::optional<quorvel::GameData> FileRecord() const {
    quorvel::FileDataHandler handler(
        data.string(), std::string(quorvel::DataPersistenceManager::kSaveFileName), false, "");
    return handler.Load();
  }

  storage_test::TempDir dir;
  std::filesystem::path data = dir / "data";
  services_test::RecordingServices* services = nullptr;
  MiniRunValues values;
  MiniRun run;
};

}  // namespace runtest

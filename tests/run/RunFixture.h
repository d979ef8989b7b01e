#pragma once

#include "support/SoundProbe.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/SoundNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gameservices/GameServices.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataPersistenceManager.h"
#include "progress/FileDataHandler.h"
#include "progress/SaveManager.h"
#include "run/BonusManager.h"
#include "run/GameManager.h"
#include "run/GameOverManager.h"
#include "run/PlayerCollider.h"
#include "run/PlayerHealth.h"
#include "run/PlayerHyperspace.h"
#include "run/PlayerRotation.h"
#include "run/PlayerShoot.h"
#include "run/PlayerSpeed.h"
#include "run/ScoreManager.h"
#include "services/AchievementIds.h"
#include "services/AudioAlchemist.h"
#include "services/RecordingServices.h"
#include "services/Tags.h"
#include "services/TrophyManager.h"
#include "support/InputFixture.h"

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
  platform::CanvasGroup* menuGroup = nullptr;
  platform::CanvasGroup* hudGroup = nullptr;
  platform::CanvasGroup* gameOverGroup = nullptr;
  platform::CanvasGroup* arcadeGroup = nullptr;
  platform::CanvasGroup* saveLoadGroup = nullptr;
  platform::CanvasGroup* boardGroup = nullptr;
  platform::Image* restartCurtain = nullptr;
  platform::Image* menuCurtain = nullptr;
  platform::Image* doubleMeter = nullptr;
  platform::Text* waveText = nullptr;
  platform::Text* scoreText = nullptr;
  platform::Text* gainText = nullptr;
  platform::Text* mementoText = nullptr;
  platform::Text* boardScore = nullptr;
  platform::Text* boardStars = nullptr;
  platform::Text* boardTotal = nullptr;
  platform::ParticleSystem* explosion = nullptr;
  platform::ParticleSystem* bonusBurst = nullptr;
  std::shared_ptr<platform::Material> shipMaterial;
  std::vector<platform::SpriteRenderer*> shipSprites;
  std::vector<platform::GameObject*> icons;
  platform::Collider2D* hitCollider = nullptr;
  platform::Rigidbody2D* shipBody = nullptr;
  quorvel::PlayerShoot* shoot = nullptr;
  quorvel::PlayerSpeed* speed = nullptr;
  quorvel::PlayerRotation* rotation = nullptr;
  quorvel::PlayerHyperspace* hyperspace = nullptr;
  std::shared_ptr<platform::Material> flame;
  platform::GameObject* shield = nullptr;
  std::vector<platform::GameObject*> hazards;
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
  float screenFade = 0.25f;
  float curtainFade = 0.5f;
  bool withTrophies = true;
};

// A sound entry with a one-second clip.
inline quorvel::Sounds Entry(std::string_view name) {
  return testsupport::ToneEntry(name);
}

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
  auto& audio = s.CreateObject("AudioAlchemist").AddComponent<quorvel::AudioAlchemist>();
  audio.soundSubjects = {
      {"Player", {Entry(quorvel::SoundNames::kPlayerDeath), Entry(quorvel::SoundNames::kTrust)}},
      {"Themes", {Entry(quorvel::SoundNames::kGameplay)}}};

  // The screens: the menu shows, the display and the game-over screen wait hidden at alpha 0.
  auto screen = [&](const char* name, bool shown, platform::CanvasGroup*& group) {
    GameObject& o = s.CreateObject(name);
    group = &o.AddComponent<platform::CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    o.SetActive(shown);
    return &o;
  };
  run.menu = screen("MenuCanvas", true, run.menuGroup);
  run.hud = screen("HudCanvas", false, run.hudGroup);
  run.gameOverCanvas = screen("GameOverCanvas", false, run.gameOverGroup);
  run.arcadeGroup = &run.menu->AddComponent<platform::CanvasGroup>();
  run.saveLoadGroup =
      &s.CreateObject("SaveLoad", &run.menu->transform()).AddComponent<platform::CanvasGroup>();
  auto text = [&](const char* name, GameObject* parent) {
    return &s.CreateObject(name, &parent->transform()).AddComponent<platform::Text>();
  };
  auto image = [&](const char* name, GameObject* parent, platform::Color color) {
    auto* i = &s.CreateObject(name, &parent->transform()).AddComponent<platform::Image>();
    i->color = color;
    return i;
  };
  run.waveText = text("Wave", run.hud);
  run.scoreText = text("Score", run.hud);
  run.gainText = text("Gain", run.hud);
  run.mementoText = text("Memento", run.hud);
  run.mementoText->SetEnabled(false);
  run.restartCurtain = image("RestartCurtain", run.menu, platform::Color(0.1f, 0.2f, 0.3f, 0));
  run.menuCurtain = image("MenuCurtain", run.gameOverCanvas, platform::Color(0, 0, 0, 0));
  run.resume = inactive("ResumeButton");
  run.backdrop = inactive("BlackBackground");
  run.boss = inactive("BossOne");
  run.doubleHolder = inactive("DoubleHolder");
  run.doubleMeter = image("DoubleMeter", run.doubleHolder, platform::Color::white());
  for (int i = 0; i < v.icons; ++i)
    run.icons.push_back(&s.CreateObject("Life" + std::to_string(i)));

  run.board = inactive("GameOverBoard");
  run.gameOver = &run.board->AddComponent<quorvel::GameOverManager>();
  run.boardGroup = &run.board->AddComponent<platform::CanvasGroup>();
  run.boardGroup->alpha = 0;
  run.boardScore = text("BoardScore", run.board);
  run.boardStars = text("BoardStars", run.board);
  run.boardTotal = text("BoardTotal", run.board);
  run.gameOver->scoreText = run.boardScore;
  run.gameOver->starsText = run.boardStars;
  run.gameOver->totalScoreText = run.boardTotal;
  run.gameOver->canvasGroup = run.boardGroup;
  run.gameOver->gameplayCanvas = run.hud;
  run.gameOver->pauseCanvas = run.menu;
  run.gameOver->gameOverCanvas = run.gameOverCanvas;
  run.gameOver->saveManager = run.profile;
  run.gameOver->fadeTime = v.boardFade;

  GameObject& holder = s.CreateObject("PlayerHolder");
  run.shipBody = &holder.AddComponent<platform::Rigidbody2D>();
  run.ship = &s.CreateObject("Ship", &holder.transform());
  auto& hit = run.ship->AddComponent<platform::CircleCollider2D>();
  hit.SetTrigger(true);
  run.hitCollider = &hit;
  run.shield = inactive("Shield");
  // Two hazards waiting far off the ship.
  for (float x : {-20.0f, 20.0f}) {
    GameObject& hazard = s.CreateObject("Hazard");
    hazard.tag = std::string(quorvel::Tags::kHazard);
    hazard.transform().SetPosition({x, 20, 0});
    hazard.AddComponent<platform::Rigidbody2D>();
    hazard.AddComponent<platform::CircleCollider2D>().SetTrigger(true);
    run.hazards.push_back(&hazard);
  }
  run.shipMaterial = platform::Material::Create("Ship");
  for (const char* part : {"Hull", "Wings"}) {
    auto& sprite =
        s.CreateObject(part, &run.ship->transform()).AddComponent<platform::SpriteRenderer>();
    sprite.sharedMaterial = run.shipMaterial;
    run.shipSprites.push_back(&sprite);
  }
  run.explosion = &AddQuietParticles(s.CreateObject("Explosion"));
  // The ship's working components, wired enough to run their frames.
  run.hyperspace = &run.ship->AddComponent<quorvel::PlayerHyperspace>();
  run.hyperspace->sr = run.shipSprites;
  run.hyperspace->rb = run.shipBody;
  run.hyperspace->saveManager = run.profile;
  run.speed = &run.ship->AddComponent<quorvel::PlayerSpeed>();
  run.flame = platform::Material::Create("Flame");
  run.speed->trust = run.flame;
  run.speed->rb = run.shipBody;
  run.speed->hyperspace = run.hyperspace;
  run.speed->hyperSpace = run.hyperspace;
  run.rotation = &run.ship->AddComponent<quorvel::PlayerRotation>();
  run.rotation->speed = run.speed;
  run.rotation->hyperSpace = run.hyperspace;
  run.shoot = &run.ship->AddComponent<quorvel::PlayerShoot>();
  run.shoot->hyperSpace = run.hyperspace;
  run.health = &run.ship->AddComponent<quorvel::PlayerHealth>();
  run.health->lives = run.icons;
  run.health->live = v.live;
  run.health->gameoverManager = run.board;
  run.health->playerHolder = &holder;
  run.hyperspace->health = {run.health};
  run.health->shoot = run.shoot;
  run.health->speed = run.speed;
  run.health->rotation = run.rotation;
  run.health->hyperspace = run.hyperspace;
  run.health->colliders = {run.hitCollider};
  run.health->sprites = run.shipSprites;
  auto& contact = run.ship->AddComponent<quorvel::PlayerCollider>();
  contact.health = run.health;
  contact.shield = run.shield;
  run.health->mats = {run.shipMaterial};
  run.health->vfxDestroyed = run.explosion;

  GameObject& bonusObject = s.CreateObject("Bonus");
  run.bonusBurst = &AddQuietParticles(bonusObject);
  run.bonus = &bonusObject.AddComponent<quorvel::BonusManager>();
  run.bonus->memento = v.memento;
  run.bonus->shoot = run.shoot;
  run.bonus->ps = run.bonusBurst;
  run.bonus->doubleHolder = run.doubleHolder;
  run.bonus->doubleImg = run.doubleMeter;
  run.bonus->mementoText = run.mementoText;
  run.bonus->duration = v.doubleDuration;

  run.score = &s.CreateObject("Score").AddComponent<quorvel::ScoreManager>();
  run.score->bonus = run.bonus;
  run.score->saveManager = run.profile;
  run.score->health = run.health;
  run.score->bossOne = run.boss;
  run.score->currentThreshold = v.firstThreshold;
  run.score->thresholdIncrement = v.thresholdIncrement;
  run.score->fadeRoutine = v.gainFade;
  run.score->scoreText = run.scoreText;
  run.score->scoreEffector = run.gainText;
  run.gameOver->scoreManager = run.score;

  run.game = &s.CreateObject("GameManager").AddComponent<quorvel::GameManager>();
  run.game->resumeButton = run.resume;
  run.game->blackBackground = run.backdrop;
  run.game->gameoverObject = run.board;
  run.game->save = run.profile;
  run.game->arcadeCanvas = run.arcadeGroup;
  run.game->saveLoadGroup = run.saveLoadGroup;
  run.game->waveText = run.waveText;
  run.game->canvasFader = {{run.menuGroup, run.menu, v.screenFade},
                           {run.hudGroup, run.hud, v.screenFade},
                           {run.gameOverGroup, run.gameOverCanvas, v.screenFade}};
  run.game->blackBackgroundImg = run.restartCurtain;
  run.game->blackBackgroundImgg = run.menuCurtain;
  run.game->menuCanvas = run.menuGroup;
  run.game->gameOverCanvas = run.gameOverGroup;
  run.game->fadeDuration = v.curtainFade;
}

// An engine with its own data folder and a recording game-services client, whose "MainGame" is
// built from MiniRunValues.
class RunFixture : public testsupport::InputFixture {
 public:
  RunFixture() {
    mixer.FollowGameClock();
    platform::Mixer::Install(&mixer);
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
    // The mini scene is wired completely: nothing may fail in any frame of any test.
    for (const auto& e : platform::Log::Entries())
      if (e.level == platform::LogLevel::Error) ADD_FAILURE() << "error logged: " << e.text;
    InputFixture::TearDown();
    platform::Mixer::Install(nullptr);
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
  // The source of a sound entry of the surviving player.
  [[nodiscard]] static platform::AudioSource& Sound(std::string_view name) {
    return testsupport::SoundSource(name);
  }
  [[nodiscard]] int Reports(std::string_view id) const { return services->ReportsOf(id); }
  // The record now in the save file, read the way the game reads it.
  [[nodiscard]] std::optional<quorvel::GameData> FileRecord() const {
    quorvel::FileDataHandler handler(
        data.string(), std::string(quorvel::DataPersistenceManager::kSaveFileName), false, "");
    return handler.Load();
  }

  platform::Mixer mixer;
  storage_test::TempDir dir;
  std::filesystem::path data = dir / "data";
  services_test::RecordingServices* services = nullptr;
  MiniRunValues values;
  MiniRun run;
};

}  // namespace runtest

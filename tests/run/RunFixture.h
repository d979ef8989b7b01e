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
#include "scenes/MainGameParts.h"
#include "services/AchievementIds.h"
#include "services/AudioAlchemist.h"
#include "services/RecordingServices.h"
#include "services/Tags.h"
#include "services/TrophyManager.h"
#include "support/InputFixture.h"
#include "support/SceneServices.h"

namespace runtest {

// The pieces of a small "MainGame": persistence, profile, achievements, run manager, score,
// bonus, game-over board and a ship with its life icons, made by the real scene's builders.
// Rebuilt by every load of the scene.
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

// Scene values a test may change before the scene is (re)loaded: the game's own, with shorter
// fades and double shot so tests step fewer frames, and achievements that can be left out.
struct MiniRunValues : quorvel::MainGameValues {
  MiniRunValues() {
    doubleDuration = 5.0f;
    boardFade = 0.5f;
    screenFade = 0.25f;
  }
  bool withTrophies = true;
};

// Builds the small "MainGame" from the scene's own builders (profile, ship, display, screens,
// score, board and run manager) with a sound player of one-second tones, an inactive stand-in
// boss and two hazards far off the ship.
void BuildMiniRun(platform::Scene& s, MiniRun& run, const MiniRunValues& v);

// An engine with its own data folder and a recording game-services client, whose "MainGame" is
// built from MiniRunValues.
class RunFixture : public testsupport::InputFixture {
 public:
  RunFixture();
  void TearDown() override;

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
  [[nodiscard]] std::optional<quorvel::GameData> FileRecord() const;

  storage_test::TempDir dir;
  std::filesystem::path data = dir / "data";
  testsupport::SceneServices env{{.data = data, .recordServices = true}};
  services_test::RecordingServices* services = env.services;
  MiniRunValues values;
  MiniRun run;
};

}  // namespace runtest

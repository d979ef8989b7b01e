/*
 * Assembles the whole play scene by calling one builder or wiring function per area, in dependency
 * order. Each result is handed to later steps: the profile and pool come first, then the ship,
 * waves and heads-up display, then the run's score and game managers, and last the menu, whose
 * pages receive the online panels. Execution orders and shapes are set before any object is built.
 * A step may only move if it stays below the steps whose results it takes.
 */
#include "scenes/MainGameScene.h"

#include "assets/GameShapes.h"
#include "assets/ShopShapes.h"
#include "platform/core/ExecutionOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ShapeLibrary.h"
#include "progress/PlayerSettings.h"
#include "run/GamepadDetector.h"
#include "run/ScoreManager.h"
#include "scenes/BossSetup.h"
#include "scenes/HazardSetup.h"
#include "scenes/MainGameParts.h"
#include "scenes/MenuShopWiring.h"
#include "scenes/OnlineSetup.h"
#include "scenes/PowerUpSetup.h"
#include "scenes/RunScreens.h"

namespace quorvel {

using namespace platform;

namespace {
constexpr int kDetectorAfterControlSettings = 100;
}  // namespace

void BuildMainGame(Scene& s) {
  ExecutionOrder::Set<PlayerSettings>(PlayerSettings::kExecutionOrder);
  // The detector's first look at the controllers comes after the control settings have applied
  // the stored layout, so a controller plugged in before the start still gets its layout.
  ExecutionOrder::Set<GamepadDetector>(kDetectorAfterControlSettings);
  shapes::RegisterGameShapes(ShapeLibrary::Default());
  shapes::RegisterShopShapes(ShapeLibrary::Default());

  SaveManager& profile = BuildServices(s);
  ObjectPooler& pooler = BuildPool(s);
  Ship ship = BuildShip(s, profile);
  WaveSpawner waves = BuildWaveSpawner(s);
  Hud hud = BuildHud(s, profile);
  RunScreens screens = BuildRunScreens(s);

  GameObject& run = s.CreateObject("Run");
  ScoreManager& score = WireScore(run, ship, hud, profile);
  // WireScore has to run first, because the boss is hung on the ScoreManager it returns; the boss
  // in turn needs the eventor from the wave spawner.
  score.bossOne = &BuildBoss(s, *waves.eventor);  // switched on above 100,000 points
  GameObject& board = WireGameOverBoard(s, score, profile, ship, hud, screens);
  GameManager& game = WireGameManager(run, board, profile, hud, screens);
  PowerUps powerUps = WirePowerUps(s, ship, hud, profile);
  ControlSettingsScreen controls = WireControlSettings(s, ship, hud, screens);
  MenuPages pages =
      WireMenuAndShop(s, ship, hud, screens, profile, score, powerUps, pooler, controls);
  WireButtons(game, ship, waves, hud, screens);
  AddOnlineToPages(s, screens, profile, pages);
}

}  // namespace quorvel

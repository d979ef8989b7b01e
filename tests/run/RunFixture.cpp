/*
 * Assembles the small "MainGame" and collects the pointers the tests need in one MiniRun. The
 * RunFixture constructor only registers the builder; the scene comes into being when a test loads
 * it, from whatever `values` holds at that moment, and a second load builds it anew. After a test,
 * TearDown turns logged errors into failures. FileRecord looks at the save on disk and not at what
 * the managers hold in memory.
 */
#include "run/RunFixture.h"

#include "platform/ui/Button.h"
#include "scenes/RunScreens.h"

namespace runtest {

using platform::GameObject;

void BuildMiniRun(platform::Scene& s, MiniRun& run, const MiniRunValues& v) {
  namespace N = quorvel::SoundNames;
  // Carried over the reset below, which clears everything else from the previous load. Without the
  // reset the hazard list, filled by push_back, would hold four entries after a second load, two
  // of them from the old scene.
  const int builds = run.builds + 1;
  run = MiniRun{};
  run.builds = builds;

  quorvel::BuildCamera(s);
  run.persistence = &s.CreateObject("Persistence").AddComponent<quorvel::DataPersistenceManager>();
  run.profile = &s.CreateObject("Save Manager").AddComponent<quorvel::SaveManager>();
  if (v.withTrophies) s.CreateObject("Trophies").AddComponent<quorvel::TrophyManager>();
  auto& audio = s.CreateObject("AudioAlchemist").AddComponent<quorvel::AudioAlchemist>();
  audio.soundSubjects = {
      {"Player", {testsupport::ToneEntry(N::kPlayerDeath), testsupport::ToneEntry(N::kTrust)}},
      {"Themes", {testsupport::ToneEntry(N::kGameplay)}}};

  // The order follows the arguments: the score needs ship and display, the board needs the score
  // and the screens, and the game manager needs the board.
  const quorvel::Ship ship = quorvel::BuildShip(s, *run.profile, v);
  const quorvel::Hud hud = quorvel::BuildHud(s, *run.profile, v);
  const quorvel::RunScreens screens = quorvel::BuildRunScreens(s);
  GameObject& keepers = s.CreateObject("Run");
  run.score = &quorvel::WireScore(keepers, ship, hud, *run.profile, v);
  run.boss = &s.CreateObject("Boss One");
  // Starts inactive so that a test can see the score switch it on.
  run.boss->SetActive(false);
  run.score->bossOne = run.boss;
  run.board = &quorvel::WireGameOverBoard(s, *run.score, *run.profile, ship, hud, screens, v);
  run.game = &quorvel::WireGameManager(keepers, *run.board, *run.profile, hud, screens, v);
  // The field shows from the start: no menu button brings in the ship.

  // Two hazards waiting far off the ship.
  for (float x : {-20.0f, 20.0f}) {
    GameObject& hazard = s.CreateObject("Hazard");
    hazard.tag = std::string(quorvel::Tags::kHazard);
    hazard.transform().SetPosition({x, 20, 0});
    hazard.AddComponent<platform::Rigidbody2D>();
    hazard.AddComponent<platform::CircleCollider2D>().SetTrigger(true);
    run.hazards.push_back(&hazard);
  }

  run.health = ship.health;
  run.ship = ship.root;
  run.shipBody = ship.rb;
  run.hitCollider = ship.collider;
  run.shipSprites = {ship.hull, ship.flame};
  // The shared materials are taken, not copies, so a test reads the same flicker keyword and flame
  // alpha that the game writes.
  run.shipMaterial = ship.hull->sharedMaterial;
  run.flame = ship.flame->sharedMaterial;
  run.explosion = ship.explosion;
  run.shoot = ship.shoot;
  run.speed = ship.speed;
  run.rotation = ship.rotation;
  run.hyperspace = ship.hyperspace;
  run.shield = ship.shield;
  run.icons = hud.lives;
  run.hud = hud.root;
  run.hudGroup = hud.group;
  run.waveText = hud.wave;
  run.scoreText = hud.score;
  run.gainText = hud.gain;
  run.mementoText = hud.multiplier;
  run.doubleHolder = hud.doubleHolder;
  run.doubleMeter = hud.doubleMeter;
  run.menu = screens.menu;
  run.menuGroup = screens.menuGroup;
  // The same group as menuGroup, so a fade seen through one name is seen through the other.
  run.arcadeGroup = screens.menuGroup;
  run.saveLoadGroup = screens.saveLoadGroup;
  run.resume = screens.resumeButton;
  run.backdrop = screens.blackBackground;
  run.gameOverCanvas = screens.gameOver;
  run.gameOverGroup = screens.gameOverGroup;
  run.boardGroup = screens.boardGroup;
  run.boardScore = screens.boardScore;
  run.boardStars = screens.boardStars;
  run.boardTotal = screens.boardTotal;
  run.restartCurtain = screens.restartCurtain;
  run.menuCurtain = screens.menuCurtain;
  run.gameOver = run.board->GetComponent<quorvel::GameOverManager>();
  // Dereferenced on the next line, so the wiring must have put a BonusManager on this object. A
  // test that wants none destroys it after the load.
  run.bonus = keepers.GetComponent<quorvel::BonusManager>();
  run.bonusBurst = run.bonus->ps.get();
}

RunFixture::RunFixture() {
  // Captures `this`, so `run` and `values` are looked up at load time and not when the fixture is
  // constructed.
  engine.RegisterScene("MainGame", [this](platform::Scene& s) { BuildMiniRun(s, run, values); });
}

// Reads the log before the base class tears down. ADD_FAILURE does not stop the loop, so each
// error is reported; a test that provokes an error on purpose would fail here too.
void RunFixture::TearDown() {
  // The mini scene is wired completely: nothing may fail in any frame of any test.
  for (const auto& e : platform::Log::Entries())
    if (e.level == platform::LogLevel::Error) ADD_FAILURE() << "error logged: " << e.text;
  InputFixture::TearDown();
}

std::optional<quorvel::GameData> RunFixture::FileRecord() const {
  quorvel::FileDataHandler handler(
      data.string(), std::string(quorvel::DataPersistenceManager::kSaveFileName), false, "");
  return handler.Load();
}

}  // namespace runtest

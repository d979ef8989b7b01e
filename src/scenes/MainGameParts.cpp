/*
 * Builds the main game scene in parts and connects them. The Build functions create objects and
 * hand back references or small structs of pointers; the Wire functions take those and fill in the
 * fields through which the components reach each other. That sets the order: services first for
 * the profile, then ship and display, then score, game-over board and run manager. The display,
 * the shield and the board are left inactive, and WireButtons also switches off the ship and the
 * waves until the start button is pressed.
 */
#include "scenes/MainGameParts.h"

#include "assets/GameShapes.h"
#include "hazards/BulletTrajectory.h"
#include "hazards/ObjectBoundaries.h"
#include "platform/core/Engine.h"
#include "platform/core/ExecutionOrder.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "progress/DataPersistenceManager.h"
#include "progress/PlayerSettings.h"
#include "progress/SaveManager.h"
#include "run/BonusManager.h"
#include "run/CanvasFader.h"
#include "run/ControlManager.h"
#include "run/GameManager.h"
#include "run/GameOverManager.h"
#include "run/GamepadDetector.h"
#include "run/PlayerCollider.h"
#include "run/PlayerHealth.h"
#include "run/PlayerHyperspace.h"
#include "run/PlayerRotation.h"
#include "run/PlayerShoot.h"
#include "run/PlayerSpeed.h"
#include "run/ScoreManager.h"
#include "run/SizeManager.h"
#include "scenes/AudioSetup.h"
#include "scenes/BossSetup.h"
#include "scenes/BulletBuilder.h"
#include "scenes/ControlSettingsSetup.h"
#include "scenes/GameOverRelay.h"
#include "scenes/HazardSetup.h"
#include "scenes/HudControls.h"
#include "scenes/MainGameScene.h"
#include "scenes/PowerUpSetup.h"
#include "scenes/RunScreens.h"
#include "scenes/SceneKit.h"
#include "scenes/ScreenLooks.h"
#include "scenes/UfoSetup.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"
#include "services/Tags.h"
#include "services/TrophyManager.h"

namespace quorvel {

using namespace platform;

namespace {

// The field: the camera shows 17 units of height; at 16:9 that is about 30 units across.
constexpr float kCameraSize = 8.5f;
// Also colors the score text, the life icons, the jump trail and the explosion, so a change here
// reaches the display as well as the ship.
constexpr Color kShipColor = Color::Hex(0x3cf2ff);
constexpr Color kBulletColor = Color::Hex(0xfff27a);
constexpr Color kFlameColor = Color::Hex(0xff8a2b);
constexpr Color kHudButtonColor{0.55f, 0.95f, 1, 0.85f};

// Ship handling: thrust against linear damping gives a top speed of about thrust / damping.
constexpr float kShipThrust = 13.0f;
// With a thrust of 13 this settles near 11.8 units per second, below the 18 of the ship's own
// bullets.
constexpr float kShipDamping = 1.1f;
constexpr float kShipRadius = 0.42f;
// A full flame, level 1, is gone in about 0.29 seconds.
constexpr float kFlameFade = 3.5f;  // flame levels per second
// Seconds between shots: 0.16 allows about six a second.
constexpr float kFireCooldown = 0.16f;
// Bullets move less than the smallest target radius per 0.02 s step, so nothing tunnels.
const BulletKind kPlayerBullets[] = {{.templateName = kPlayerBulletsTemplate,
                                      .type = PoolObjectType::Player_Bullets,
                                      .tag = Tags::kBullet,
                                      .shape = shapes::kPlayerBullet,
                                      .radius = 0.14f,
                                      .pictureChild = "Sprite",
                                      .color = kBulletColor,
                                      .sortingOrder = 12,
                                      .bulletSpeed = 18.0f,
                                      .hideBullet = 0.95f,
                                      .poolAmount = 40}};
// The ship's effects: the muzzle's spark, the jump's trail and flash, the death's blast and the
// bonus burst of a multiplier step.
constexpr BurstSpec kMuzzleBurst{.count = 6, .speed = 3, .life = 0.18f, .size = 0.12f};
// The count is zero because BuildShip turns this effect into a steady stream instead of a burst.
constexpr BurstSpec kHyperTrail{.count = 0, .speed = 1, .life = 0.5f, .size = 0.12f};
constexpr BurstSpec kHyperFlash{.count = 40, .speed = 7, .life = 0.45f, .size = 0.12f};
constexpr BurstSpec kShipExplosion{.count = 70, .speed = 9, .life = 1.1f, .size = 0.2f};
constexpr BurstSpec kBonusBurst{.count = 30, .speed = 5, .life = 0.7f, .size = 0.12f};

// `at` is an offset from the anchor point: {0, 1} is the top left corner and {0.5, 1} the top
// centre, so a negative y moves the text down into the screen.
Text& HudText(Scene& s, Transform& parent, const char* name, Vector2 anchor, Vector2 at,
              Vector2 size, const char* text, float fontSize, TextAnchor align) {
  Text& t = UiFactory::CreateText(s, name, &parent, size, text, fontSize);
  t.gameObject().GetComponent<RectTransform>()->Place(anchor, at, size);
  t.alignment = align;
  return t;
}

}  // namespace

// The bullet table read here is the one BuildPool passes to AddPoolGroup, so a kind added to it
// gets both its template and its pool.
void RegisterMainGameTemplates(Engine& engine) {
  RegisterKinds(engine, kPlayerBullets,
                [](GameObject& o, const BulletKind& k) { BuildBullet(o, k); });
  RegisterHazardTemplates(engine);
  RegisterUfoTemplates(engine);
  RegisterPickupTemplates(engine);
  RegisterBossTemplates(engine);
  RegisterPowerUpTemplates(engine);
}

GameObject& BuildCamera(Scene& s) {
  GameObject& cam = s.CreateObject("Main Camera");
  cam.tag = Camera::kMainCameraTag;
  cam.transform().SetPosition({0, 0, -10});
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = kCameraSize;
  camera.backgroundColor = Color(0.008f, 0.008f, 0.03f);
  auto& volume = s.CreateObject("Global Volume").AddComponent<PostProcessVolume>();
  volume.profile.bloom->intensity = 1.0f;
  return cam;
}

// Only the profile is returned, since later builders take it as a parameter. The trophy and
// persistence managers are reached through their `Instance` when a menu button is clicked.
SaveManager& BuildServices(Scene& s) {
  GameObject& camera = BuildCamera(s);
  AddCameraShake(camera);
  CreateAudioAlchemist(s);
  s.CreateObject("Player Settings").AddComponent<PlayerSettings>();
  s.CreateObject("Trophy Manager").AddComponent<TrophyManager>();
  // Progress: plain JSON (no scrambling), so a player or a maintainer can read the save.
  auto& persistence = s.CreateObject("Persistence").AddComponent<DataPersistenceManager>();
  persistence.useEncryption = false;
  return s.CreateObject("Save Manager").AddComponent<SaveManager>();
}

ObjectPooler& BuildPool(Scene& s) {
  GameObject& pool = s.CreateObject("Object Pooler");
  auto& pooler = pool.AddComponent<ObjectPooler>();
  pool.AddComponent<Spawner>();
  AddPoolGroup(s, pooler, kPlayerPoolGroup, kPlayerBullets);
  AddHazardPools(s, pooler);
  AddUfoPools(s, pooler);
  AddPickupPools(s, pooler);
  AddBossPools(s, pooler);
  AddPowerUpPools(s, pooler);
  return pooler;
}

// Components are added in the order their links need: the jump first, because speed, rotation and
// gun point to it, then health, which points to all four. The jump's own link back to health can
// only be filled in at the end.
Ship BuildShip(Scene& s, SaveManager& profile, const MainGameValues& values) {
  GameObject& ship = s.CreateObject("Player");
  ship.tag = std::string(Tags::kPlayer);
  auto& rb = ship.AddComponent<Rigidbody2D>();
  rb.SetDrag(kShipDamping);
  rb.SetFreezeRotation(true);  // the stick sets the heading; nothing spins the ship
  auto& col = ship.AddComponent<CircleCollider2D>();
  col.SetRadius(kShipRadius);
  // A trigger reports overlaps without pushing bodies apart, so a hit does not knock the ship off
  // course.
  col.SetTrigger(true);

  GameObject& flameObj = s.CreateObject("Flame", &ship.transform());
  auto& flameSprite = AddSprite(flameObj, shapes::kShipFlame, kFlameColor, 9);
  // Flame and hull each get a material of their own. PlayerSpeed receives the flame's, and with a
  // shared one a change of flame level would also fade the hull.
  flameSprite.sharedMaterial = Material::Create("Ship Flame");
  // The ship starts without thrust, so the flame starts invisible.
  flameSprite.sharedMaterial->SetFloat(Material::kAlpha, 0);
  GameObject& hull = s.CreateObject("Hull", &ship.transform());
  auto& hullSprite = AddSprite(hull, shapes::kShip, kShipColor, 10);
  hullSprite.sharedMaterial = Material::Create("Ship Hull");

  // Muzzles are children of the ship, so these local positions turn with it. Local +y is the nose:
  // the single muzzle sits 0.66 ahead of the centre, while the jump trail sits 0.4 behind it.
  auto muzzle = [&](const char* name, Vector2 at) -> Transform& {
    GameObject& m = s.CreateObject(name, &ship.transform());
    m.transform().SetLocalPosition(at);
    return m.transform();
  };
  Transform& single = muzzle("Muzzle", {0, 0.66f});
  Transform& left = muzzle("Muzzle Left", {-0.24f, 0.3f});
  Transform& right = muzzle("Muzzle Right", {0.24f, 0.3f});
  auto& muzzleBurst =
      AddBurstEffect(single.gameObject(), "Muzzle Burst", kBulletColor, kMuzzleBurst);
  muzzleBurst.shape = ParticleSystem::EmitterShape::Cone;
  muzzleBurst.shapeAngle = 30;

  auto& trailFx = AddBurstEffect(ship, "Hyper Trail", kShipColor, kHyperTrail);
  trailFx.transform().SetLocalPosition({0, -0.4f});
  // From here the one-shot effect becomes a continuous one. At 90 particles a second, each living
  // 0.5 seconds, about 45 are alive at once, well under the cap of 200.
  trailFx.looping = true;
  trailFx.rateOverTime = 90;
  trailFx.maxParticles = 200;
  trailFx.bursts.clear();
  auto& flashFx = AddBurstEffect(ship, "Hyper Flash", Color::white(), kHyperFlash);
  // A child object rather than a second collider on the ship, so that it can carry its own tag and
  // be switched on and off alone.
  GameObject& special = s.CreateObject("Hyperspace Collider", &ship.transform());
  special.tag = std::string(Tags::kGod);
  special.AddComponent<CircleCollider2D>().SetTrigger(true);
  special.SetActive(false);

  auto& hyper = ship.AddComponent<PlayerHyperspace>();
  hyper.saveManager = &profile;
  hyper.impulseForce = 6;
  hyper.timeBeforeEntering = 0.3f;
  hyper.hyperspaceTime = 0.6f;
  // At 16:9 the view reaches about 15.1 units to each side and 8.5 up and down, so points within
  // 12 and 6.5 of the centre stay on screen with margins of about 3 and 2.
  hyper.hyperspaceXCoordinates = 12;
  hyper.hyperspaceYCoordinates = 6.5f;
  hyper.rb = &rb;
  hyper.col = {&col};
  hyper.hyperTrailVFX = &trailFx;
  hyper.hyperEnteredVFX = {&flashFx};
  hyper.hyperSpaceSpecialCollider = &special;
  hyper.sr = {&hullSprite, &flameSprite};

  auto& speed = ship.AddComponent<PlayerSpeed>();
  // `trust` takes the flame's material, not a force; the thrust itself goes into `speed` below.
  speed.trust = flameSprite.sharedMaterial;
  speed.decreaseRate = kFlameFade;
  speed.rb = &rb;
  speed.speed = kShipThrust;
  // PlayerSpeed has two fields whose names differ only in the case of one letter. Both get the
  // same jump component, so change them together.
  speed.hyperspace = &hyper;
  speed.hyperSpace = &hyper;

  auto& rotation = ship.AddComponent<PlayerRotation>();
  rotation.state = PlayerRotation::SpeedType::Manual;
  rotation.speed = &speed;
  rotation.hyperSpace = &hyper;

  auto& shoot = ship.AddComponent<PlayerShoot>();
  shoot.state = PlayerShoot::FireState::Manual;
  shoot.hyperSpace = &hyper;
  shoot.bulletType = PoolObjectType::Player_Bullets;
  shoot.fireRate = 0;
  shoot.fireRateInternal = kFireCooldown;
  // WirePowerUps reads this field back as the muzzle for the power-ups, so it must be set before
  // that call.
  shoot.bulletPosition = &single;
  shoot.doublePosition = {&left, &right};
  shoot.bulletSingleCore = &muzzleBurst;

  auto& wrap = ship.AddComponent<ObjectBoundaries>();
  wrap.fixedView = true;
  // The wrap edges use the camera's half height, so the ship changes sides at the visible border.
  // A different number here would wrap it in plain view or keep it out of sight for a while.
  wrap.top = kCameraSize;
  wrap.down = -kCameraSize;

  // Lives: the hazards touch the ship's own collider.
  auto& boom = AddBurstEffect(ship, "Ship Explosion", kShipColor, kShipExplosion);
  // One shield object serves two users: PlayerCollider below and, through the returned struct, the
  // power-ups. Both must see the same object for its active state to mean the same to each.
  GameObject& shield = s.CreateObject("Shield", &ship.transform());
  shield.tag = std::string(Tags::kShied);
  BuildShieldBubble(s, shield);
  shield.SetActive(false);
  auto& health = ship.AddComponent<PlayerHealth>();
  health.live = values.live;
  health.shoot = &shoot;
  health.speed = &speed;
  health.rotation = &rotation;
  health.hyperspace = &hyper;
  health.playerHolder = &ship;
  health.colliders = {&col};
  health.sprites = {&hullSprite, &flameSprite};
  // Reads the materials back from the sprites, so it has to come after both were given their own.
  // Sprites and materials are listed in the same order, hull then flame.
  health.mats = {hullSprite.sharedMaterial, flameSprite.sharedMaterial};
  health.vfxDestroyed = &boom;
  auto& contact = ship.AddComponent<PlayerCollider>();
  contact.health = &health;
  contact.shield = &shield;
  // Closes the loop between jump and health, which point to each other.
  hyper.health = {&health};
  // The struct holds plain pointers to what the scene already contains. Copying it copies no part
  // of the ship, and it is of no use once those objects are gone.
  Ship out;
  out.root = &ship;
  out.rb = &rb;
  out.collider = &col;
  out.hull = &hullSprite;
  out.flame = &flameSprite;
  out.explosion = &boom;
  out.rotation = &rotation;
  out.speed = &speed;
  out.shoot = &shoot;
  out.hyperspace = &hyper;
  out.health = &health;
  out.shield = &shield;
  return out;
}

Hud BuildHud(Scene& s, SaveManager& profile, const MainGameValues& values) {
  // The result is not needed; the call is there so the scene has the event system that the buttons
  // take their clicks from.
  s.System<EventSystem>();
  Canvas& hud = UiFactory::CreateCanvas(s, "HUD", 10);
  Transform& root = hud.transform();
  Hud h{};
  h.root = &hud.gameObject();
  h.group = &h.root->AddComponent<CanvasGroup>();
  // WireGameManager gives this group to a CanvasFader. Starting from zero lets the display fade in
  // rather than appear at full strength.
  h.group->alpha = 0;
  h.group->interactable = false;

  h.score =
      &HudText(s, root, "Score", {0, 1}, {40, -40}, {700, 90}, "0", 72, TextAnchor::UpperLeft);
  h.score->color = kShipColor;
  h.gain = &HudText(s, root, "Gain", {0, 1}, {44, -140}, {500, 60}, "", 44, TextAnchor::UpperLeft);
  h.gain->color = kBulletColor;
  h.multiplier = &HudText(s, root, "Multiplier", {0, 1}, {44, -285}, {400, 60}, "x1", 48,
                          TextAnchor::UpperLeft);
  h.multiplier->color = Color::Hex(0xff6ad5);
  // Only the text component is disabled, its object stays active. BonusManager gets the pointer in
  // WireScore.
  h.multiplier->SetEnabled(false);
  h.wave =
      &HudText(s, root, "Wave", {0.5f, 1}, {0, -40}, {400, 60}, "", 44, TextAnchor::UpperCenter);
  h.wave->color = UiFactory::kDim;
  // Icons are 64 apart and 56 wide, so a gap of 8 separates them: the default five sit at x 50,
  // 114, 178, 242 and 306. Five icons for three starting lives leave two for extra lives.
  for (int i = 0; i < values.lifeIcons; ++i) {
    RectTransform& icon =
        UiFactory::CreateElement(s, "Life " + std::to_string(i + 1), &root, {56, 56});
    icon.Place({0, 1}, {50.0f + 64.0f * static_cast<float>(i), -215}, {56, 56});
    auto& img = icon.gameObject().AddComponent<Image>();
    img.sprite = Sprite::Named(shapes::kShip);
    img.color = kShipColor;
    img.raycastTarget = false;
    h.lives.push_back(&icon.gameObject());
  }
  RectTransform& holder = UiFactory::CreateElement(s, "Double Shot", &root, {320, 26});
  holder.Place({0.5f, 1}, {0, -110}, {320, 26});
  h.doubleHolder = &holder.gameObject();
  // Created before the meter so that the meter, a later sibling, is drawn over it. Both stretch to
  // the holder, and hiding the holder hides both.
  UiFactory::CreateImage(s, "Meter Back", &holder.transform(), {320, 26}, Color(1, 1, 1, 0.15f))
      .gameObject()
      .GetComponent<RectTransform>()
      ->Stretch();
  h.doubleMeter =
      &UiFactory::CreateImage(s, "Meter", &holder.transform(), {320, 26}, Color::Hex(0xfff27a));
  h.doubleMeter->gameObject().GetComponent<RectTransform>()->Stretch();
  h.doubleHolder->SetActive(false);
  Button& pause = UiFactory::CreateButton(s, "Pause Button", &root, {110, 110}, "II");
  pause.gameObject().GetComponent<RectTransform>()->Place({1, 1}, {-90, -90}, {110, 110});
  h.pauseButton = &pause.gameObject();
  // A ring like the other on-screen controls: the field shows through it.
  auto* pauseRing = h.pauseButton->GetComponent<Image>();
  pauseRing->sprite = Sprite::Named(shapes::kButtonRing);
  pauseRing->color = kHudButtonColor;
  h.pauseGroup = &h.pauseButton->AddComponent<CanvasGroup>();
  // Uses the same group that WirePowerUps later passes on, so locking the group and the button's
  // look stay tied together.
  h.pauseButton->AddComponent<LockedGroupLook>().group = h.pauseGroup;

  h.controls = BuildOnScreenControls(s, root);
  // The profile gets the button objects themselves. Mind the last pair: the seismic control goes
  // into the field called `beamButton`.
  profile.magnetButton = h.controls.magnet.object;
  profile.shieldButton = h.controls.shield.object;
  profile.singularityButton = h.controls.singularity.object;
  profile.beamButton = h.controls.seismic.object;
  // Switched off last, once the whole display hangs under this root.
  h.root->SetActive(false);
  return h;
}

// Puts both components on `run`, the multiplier first because the score keeper points to it. The
// structs are const, but the objects behind their pointers are not, and this function changes the
// ship's health too.
ScoreManager& WireScore(GameObject& run, const Ship& ship, const Hud& hud, SaveManager& profile,
                        const MainGameValues& values) {
  auto& bonus = run.AddComponent<BonusManager>();
  bonus.shoot = ship.shoot;
  bonus.memento = values.memento;
  // Attached to the ship rather than to `run`, so the burst appears where the ship is.
  bonus.ps = &AddBurstEffect(*ship.root, "Bonus Burst", Color::Hex(0xff6ad5), kBonusBurst);
  bonus.mementoText = hud.multiplier;
  bonus.doubleImg = hud.doubleMeter;
  bonus.doubleHolder = hud.doubleHolder;
  bonus.duration = values.doubleDuration;
  auto& score = run.AddComponent<ScoreManager>();
  score.bonus = &bonus;
  score.saveManager = &profile;
  score.scoreText = hud.score;
  score.scoreEffector = hud.gain;
  score.fadeRoutine = values.gainFade;
  // With the defaults, a first mark of 10000 and steps of 10000, the marks lie at 10000, 20000,
  // 30000 and so on.
  score.currentThreshold = values.firstThreshold;
  score.thresholdIncrement = values.thresholdIncrement;
  score.health = ship.health;
  // BuildShip knows nothing of the display, so health gets its life icons here. A scene that skips
  // WireScore leaves that list unset.
  ship.health->lives = hud.lives;
  return score;
}

GameObject& WireGameOverBoard(Scene& s, ScoreManager& score, SaveManager& profile, const Ship& ship,
                              const Hud& hud, const RunScreens& screens,
                              const MainGameValues& values) {
  GameObject& board = s.CreateObject("Game Over Manager");
  auto& over = board.AddComponent<GameOverManager>();
  over.scoreManager = &score;
  over.saveManager = &profile;
  over.scoreText = screens.boardScore;
  over.starsText = screens.boardStars;
  over.totalScoreText = screens.boardTotal;
  over.gameplayCanvas = hud.root;
  // The menu doubles as the pause screen, which is why it goes into a field named for the pause.
  over.pauseCanvas = screens.menu;
  over.gameOverCanvas = screens.gameOver;
  over.canvasGroup = screens.boardGroup;
  over.fadeTime = values.boardFade;
  auto& best = board.AddComponent<BestScoreText>();
  best.profile = &profile;
  best.text = screens.boardBest;
  board.AddComponent<GameOverRelay>();
  // Comes after every field and component is in place, so the board is complete whenever it is
  // switched on.
  board.SetActive(false);
  // Without this link the ship's health would have no board to switch on.
  ship.health->gameoverManager = &board;
  return board;
}

GameManager& WireGameManager(GameObject& run, GameObject& board, SaveManager& profile,
                             const Hud& hud, const RunScreens& screens,
                             const MainGameValues& values) {
  auto& game = run.AddComponent<GameManager>();
  game.arcadeCanvas = screens.menuGroup;
  game.resumeButton = screens.resumeButton;
  game.blackBackground = screens.blackBackground;
  // The entries are the menu, the display and the game-over screen. Only their position tells them
  // apart in the list, so keep the order; each pairs a group with the object that holds it.
  game.canvasFader = {CanvasFader(screens.menuGroup, screens.menu, values.screenFade),
                      CanvasFader(hud.group, hud.root, values.screenFade),
                      CanvasFader(screens.gameOverGroup, screens.gameOver, values.screenFade)};
  game.gameoverObject = &board;
  game.saveLoadGroup = screens.saveLoadGroup;
  game.waveText = hud.wave;
  game.save = &profile;
  game.blackBackgroundImg = screens.restartCurtain;
  game.fadeDuration = values.curtainFade;
  game.menuCanvas = screens.menuGroup;
  // Two fields differ by a single trailing g: `blackBackgroundImg` takes the restart curtain and
  // this one the curtain for the return to the menu.
  game.blackBackgroundImgg = screens.menuCurtain;
  game.gameOverCanvas = screens.gameOverGroup;
  return game;
}

PowerUps WirePowerUps(Scene& s, const Ship& ship, const Hud& hud, SaveManager& profile) {
  PowerUpLinks links;
  links.hyperspace = ship.hyperspace;
  links.health = ship.health;
  links.rb = ship.root->GetComponent<Rigidbody2D>();
  links.shield = ship.shield;
  links.saveManager = &profile;
  links.pauseGroup = hud.pauseGroup;
  // Points into the caller's Hud struct, not at a scene object, so that struct has to stay alive
  // and in place for as long as this pointer is used.
  links.controls = &hud.controls;
  links.muzzle = ship.shoot->bulletPosition.get();
  return BuildPowerUps(s, links);
}

ControlSettingsScreen WireControlSettings(Scene& s, const Ship& ship, const Hud& hud,
                                          const RunScreens& screens) {
  auto& detector = s.CreateObject("Gamepad Detector").AddComponent<GamepadDetector>();
  for (GameObject* c : hud.controls.touchButtons) detector.touchButtons.push_back(c);
  detector.fixes = hud.controls.fixes;
  // The panel hangs under the menu, so hiding the menu hides an open panel with it.
  ControlSettingsScreen settings = BuildControlSettings(s, screens.menu->transform());
  settings.panel->SetActive(false);
  settings.controls->trustButton = hud.controls.thrust;
  settings.controls->playerShoot = ship.shoot;
  settings.controls->playerRotation = ship.rotation;
  settings.controls->deviceDetector = &detector;
  // The stick and the buttons go into separate lists, so the settings can size them independently.
  settings.sizes->gameplayButtonsTransform = {hud.controls.stick};
  for (RectTransform* r : hud.controls.buttonRects) settings.sizes->ButtonsTransform.push_back(r);
  // The listeners below capture this pointer by value. `settings` is a local that ends with the
  // function, so a reference to it would dangle by the time of a click.
  GameObject* panel = settings.panel;
  screens.controlsButton->GetComponent<Button>()->onClick.AddListener(
      [panel] { panel->SetActive(true); });
  Button& back =
      UiFactory::CreateButton(s, "Controls Back Button", &panel->transform(), {170, 84}, "BACK");
  back.gameObject().GetComponent<RectTransform>()->Place({1, 1}, {-30, -30}, {170, 84});
  back.onClick.AddListener([panel] { panel->SetActive(false); });
  return settings;
}

// Needs the other parts finished, as it reads buttons and roots from their structs. Listeners
// capture pointers copied out of those structs, so the structs themselves may go; `game` is held
// by reference and must outlive the buttons.
void WireButtons(GameManager& game, const Ship& ship, const WaveSpawner& waves, const Hud& hud,
                 const RunScreens& screens) {
  ship.root->SetActive(false);
  waves.root->SetActive(false);
  GameObject* shipRoot = ship.root;
  GameObject* waveRoot = waves.root;
  // The pause screen's resume button takes the start button's place once a run is on.
  GameObject* startButton = screens.startButton;
  startButton->GetComponent<Button>()->onClick.AddListener(
      [&game, shipRoot, waveRoot, startButton] {
        // The run is started and briefly paused before the ship and the waves become active. The
        // button then hides itself, so it cannot be pressed again during the run.
        game.StartQuorvel();
        game.SmallPause();
        shipRoot->SetActive(true);
        waveRoot->SetActive(true);
        startButton->SetActive(false);
      });
  // Resume and pause run the same call, so what a press does depends on the state the game manager
  // is in.
  auto toggle = [&game] { game.GameStatus(); };
  screens.resumeButton->GetComponent<Button>()->onClick.AddListener(toggle);
  hud.pauseButton->GetComponent<Button>()->onClick.AddListener(toggle);
  screens.restartButton->GetComponent<Button>()->onClick.AddListener(
      [&game] { game.RestartGame(); });
  screens.menuButton->GetComponent<Button>()->onClick.AddListener([&game] { game.MainMenu(); });
  // Captures nothing: the manager is looked up through `Instance` at the moment of the click, as
  // it is for the delete button below.
  screens.achievementsButton->GetComponent<Button>()->onClick.AddListener(
      [] { TrophyManager::Instance.Call(&TrophyManager::GetTrophies); });
  screens.deleteButton->GetComponent<Button>()->onClick.AddListener(
      [] { DataPersistenceManager::Instance.Call(&DataPersistenceManager::DeleteSavedData); });
}

}  // namespace quorvel

#include "scenes/MainGameScene.h"

#include "assets/GameShapes.h"
#include "assets/ShopShapes.h"
#include "hazards/BulletTrajectory.h"
#include "hazards/ObjectBoundaries.h"
#include "platform/core/Engine.h"
#include "platform/core/ExecutionOrder.h"
#include "platform/input/OnScreenButton.h"
#include "platform/input/OnScreenStick.h"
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
#include "scenes/ControlSettingsSetup.h"
#include "scenes/CustomizationSetup.h"
#include "scenes/GameOverRelay.h"
#include "scenes/HazardSetup.h"
#include "scenes/MenuLookSetup.h"
#include "scenes/MenuSetup.h"
#include "scenes/PowerUpSetup.h"
#include "scenes/RunScreens.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsPageSetup.h"
#include "scenes/ShopSetup.h"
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
constexpr Color kShipColor = Color::Hex(0x3cf2ff);
constexpr Color kBulletColor = Color::Hex(0xfff27a);
constexpr Color kFlameColor = Color::Hex(0xff8a2b);

// Ship handling: thrust against linear damping gives a top speed of about thrust / damping.
constexpr float kShipThrust = 13.0f;
constexpr float kShipDamping = 1.1f;
constexpr float kShipRadius = 0.42f;
constexpr float kFlameFade = 3.5f;  // flame levels per second
constexpr float kFireCooldown = 0.16f;
// Bullets move less than the smallest target radius per 0.02 s step, so nothing tunnels.
constexpr float kBulletSpeed = 18.0f;
constexpr float kBulletLife = 0.95f;
constexpr float kBulletRadius = 0.14f;
constexpr int kBulletPool = 40;
// The run.
constexpr int kStartLives = 3;
constexpr int kFirstLifeAt = 10000;
constexpr int kLifeEvery = 10000;
constexpr float kScreenFade = 0.35f;
constexpr float kCurtainFade = 0.5f;
constexpr float kGainFade = 1.0f;
constexpr float kDoubleShotTime = 10.0f;
constexpr float kBoardFade = 0.8f;

void BuildPlayerBullet(GameObject& b) {
  b.tag = std::string(Tags::kBullet);
  auto& rb = b.AddComponent<Rigidbody2D>();
  auto& col = b.AddComponent<CircleCollider2D>();
  col.SetRadius(kBulletRadius);
  col.SetTrigger(true);
  // The picture sits on a child named "Sprite", which the colour sets recolour.
  GameObject& picture = b.scene().CreateObject("Sprite", &b.transform());
  auto& sr = AddSprite(picture, shapes::kPlayerBullet, kBulletColor, 12);
  auto& t = b.AddComponent<BulletTrajectory>();
  t.state = BulletTrajectory::State::NoDirection;
  t.bulletType = PoolObjectType::Player_Bullets;
  t.rb = &rb;
  t.col = &col;
  t.sr = &sr;
  t.bulletSpeed = kBulletSpeed;
  t.hideBullet = kBulletLife;
  b.AddComponent<ObjectBoundaries>().fixedView = true;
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

ObjectPooler& BuildPool(Scene& s) {
  GameObject& pool = s.CreateObject("Object Pooler");
  auto& pooler = pool.AddComponent<ObjectPooler>();
  pool.AddComponent<Spawner>();
  PoolGroups player;
  player.groupName = "Player";
  PoolInfo bullets;
  bullets.objectName = "Player Bullets";
  bullets.type = PoolObjectType::Player_Bullets;
  bullets.amount = kBulletPool;
  bullets.template_ = kPlayerBulletsTemplate;
  bullets.container = &s.CreateObject("Player Bullets Pool").transform();
  player.poolInfo.push_back(bullets);
  pooler.poolGroups.push_back(player);
  return pooler;
}

struct Ship {
  GameObject* root;
  PlayerRotation* rotation;
  PlayerSpeed* speed;
  PlayerShoot* shoot;
  PlayerHyperspace* hyperspace;
  PlayerHealth* health;
  GameObject* shield;
};

Ship BuildShip(Scene& s, SaveManager& profile) {
  GameObject& ship = s.CreateObject("Player");
  ship.tag = std::string(Tags::kPlayer);
  auto& rb = ship.AddComponent<Rigidbody2D>();
  rb.SetDrag(kShipDamping);
  rb.SetFreezeRotation(true);  // the stick sets the heading; nothing spins the ship
  auto& col = ship.AddComponent<CircleCollider2D>();
  col.SetRadius(kShipRadius);
  col.SetTrigger(true);

  GameObject& flameObj = s.CreateObject("Flame", &ship.transform());
  auto& flameSprite = AddSprite(flameObj, shapes::kShipFlame, kFlameColor, 9);
  flameSprite.sharedMaterial = Material::Create("Ship Flame");
  flameSprite.sharedMaterial->SetFloat(Material::kAlpha, 0);
  GameObject& hull = s.CreateObject("Hull", &ship.transform());
  auto& hullSprite = AddSprite(hull, shapes::kShip, kShipColor, 10);
  hullSprite.sharedMaterial = Material::Create("Ship Hull");

  auto muzzle = [&](const char* name, Vector2 at) -> Transform& {
    GameObject& m = s.CreateObject(name, &ship.transform());
    m.transform().SetLocalPosition(at);
    return m.transform();
  };
  Transform& single = muzzle("Muzzle", {0, 0.66f});
  Transform& left = muzzle("Muzzle Left", {-0.24f, 0.3f});
  Transform& right = muzzle("Muzzle Right", {0.24f, 0.3f});
  auto& muzzleBurst =
      AddBurstEffect(single.gameObject(), "Muzzle Burst", kBulletColor, 6, 3, 0.18f, 0.12f);
  muzzleBurst.shape = ParticleSystem::EmitterShape::Cone;
  muzzleBurst.shapeAngle = 30;

  auto& trailFx = AddBurstEffect(ship, "Hyper Trail", kShipColor, 0, 1, 0.5f, 0.12f);
  trailFx.transform().SetLocalPosition({0, -0.4f});
  trailFx.looping = true;
  trailFx.rateOverTime = 90;
  trailFx.maxParticles = 200;
  trailFx.bursts.clear();
  auto& flashFx = AddBurstEffect(ship, "Hyper Flash", Color::white(), 40, 7, 0.45f, 0.12f);
  GameObject& special = s.CreateObject("Hyperspace Collider", &ship.transform());
  special.tag = std::string(Tags::kGod);
  special.AddComponent<CircleCollider2D>().SetTrigger(true);
  special.SetActive(false);

  auto& hyper = ship.AddComponent<PlayerHyperspace>();
  hyper.saveManager = &profile;
  hyper.impulseForce = 6;
  hyper.timeBeforeEntering = 0.3f;
  hyper.hyperspaceTime = 0.6f;
  hyper.hyperspaceXCoordinates = 12;
  hyper.hyperspaceYCoordinates = 6.5f;
  hyper.rb = &rb;
  hyper.col = {&col};
  hyper.hyperTrailVFX = &trailFx;
  hyper.hyperEnteredVFX = {&flashFx};
  hyper.hyperSpaceSpecialCollider = &special;
  hyper.sr = {&hullSprite, &flameSprite};

  auto& speed = ship.AddComponent<PlayerSpeed>();
  speed.trust = flameSprite.sharedMaterial;
  speed.decreaseRate = kFlameFade;
  speed.rb = &rb;
  speed.speed = kShipThrust;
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
  shoot.bulletPosition = &single;
  shoot.doublePosition = {&left, &right};
  shoot.bulletSingleCore = &muzzleBurst;

  auto& wrap = ship.AddComponent<ObjectBoundaries>();
  wrap.fixedView = true;
  wrap.top = kCameraSize;
  wrap.down = -kCameraSize;

  // Lives: the hazards touch the ship's own collider.
  auto& boom = AddBurstEffect(ship, "Ship Explosion", kShipColor, 70, 9, 1.1f, 0.2f);
  GameObject& shield = s.CreateObject("Shield", &ship.transform());
  shield.tag = std::string(Tags::kShied);
  shield.SetActive(false);
  auto& health = ship.AddComponent<PlayerHealth>();
  health.live = kStartLives;
  health.shoot = &shoot;
  health.speed = &speed;
  health.rotation = &rotation;
  health.hyperspace = &hyper;
  health.playerHolder = &ship;
  health.colliders = {&col};
  health.sprites = {&hullSprite, &flameSprite};
  health.mats = {hullSprite.sharedMaterial, flameSprite.sharedMaterial};
  health.vfxDestroyed = &boom;
  auto& contact = ship.AddComponent<PlayerCollider>();
  contact.health = &health;
  contact.shield = &shield;
  hyper.health = {&health};
  return {&ship, &rotation, &speed, &shoot, &hyper, &health, &shield};
}

// An on-screen control: a ring with a label, anchored to a corner of the screen.
template <class Control>
Control& AddControl(Scene& s, Transform& parent, const char* name, Vector2 anchor, Vector2 at,
                    float size, const char* shape, const char* label) {
  RectTransform& rt = UiFactory::CreateElement(s, name, &parent, {size, size});
  rt.Place(anchor, at, {size, size});
  auto& img = rt.gameObject().AddComponent<Image>();
  img.sprite = Sprite::Named(shape);
  img.color = Color(0.55f, 0.95f, 1, 0.85f);
  if (label && *label) {
    Text& t = UiFactory::CreateText(s, "Label", &rt.transform(), {size, size / 3}, label, size / 6);
    t.color = Color(0.8f, 0.97f, 1, 0.75f);
    t.raycastTarget = false;
  }
  return rt.gameObject().template AddComponent<Control>();
}

struct Hud {
  GameObject* root;
  CanvasGroup* group;
  Text* score;
  Text* gain;
  Text* multiplier;
  Text* wave;
  std::vector<GameObject*> lives;
  Image* doubleMeter;
  GameObject* doubleHolder;
  GameObject* pauseButton;
  CanvasGroup* pauseGroup;  // locked while a seismic charge is out
  // The on-screen controls: hidden in the gamepad layout, sized by the control settings.
  std::vector<GameObject*> touchControls;
  RectTransform* stickRect;
  std::vector<RectTransform*> buttonRects;
  GameObject* thrustButton;
};

Text& HudText(Scene& s, Transform& parent, const char* name, Vector2 anchor, Vector2 at,
              Vector2 size, const char* text, float fontSize, TextAnchor align) {
  Text& t = UiFactory::CreateText(s, name, &parent, size, text, fontSize);
  t.gameObject().GetComponent<RectTransform>()->Place(anchor, at, size);
  t.alignment = align;
  return t;
}

Hud BuildHud(Scene& s, SaveManager& profile) {
  s.System<EventSystem>();
  Canvas& hud = UiFactory::CreateCanvas(s, "HUD", 10);
  Transform& root = hud.transform();
  Hud h{};
  h.root = &hud.gameObject();
  h.group = &h.root->AddComponent<CanvasGroup>();
  h.group->alpha = 0;
  h.group->interactable = false;

  h.score =
      &HudText(s, root, "Score", {0, 1}, {40, -40}, {700, 90}, "0", 72, TextAnchor::UpperLeft);
  h.score->color = kShipColor;
  h.gain = &HudText(s, root, "Gain", {0, 1}, {44, -130}, {500, 60}, "", 44, TextAnchor::UpperLeft);
  h.gain->color = kBulletColor;
  h.multiplier = &HudText(s, root, "Multiplier", {0, 1}, {44, -250}, {400, 60}, "x1", 48,
                          TextAnchor::UpperLeft);
  h.multiplier->color = Color::Hex(0xff6ad5);
  h.multiplier->SetEnabled(false);
  h.wave =
      &HudText(s, root, "Wave", {0.5f, 1}, {0, -40}, {400, 60}, "", 44, TextAnchor::UpperCenter);
  h.wave->color = UiFactory::kDim;
  for (int i = 0; i < PlayerHealth::kMaxLives; ++i) {
    RectTransform& icon =
        UiFactory::CreateElement(s, "Life " + std::to_string(i + 1), &root, {56, 56});
    icon.Place({0, 1}, {50.0f + 64.0f * static_cast<float>(i), -200}, {56, 56});
    auto& img = icon.gameObject().AddComponent<Image>();
    img.sprite = Sprite::Named(shapes::kShip);
    img.color = kShipColor;
    img.raycastTarget = false;
    h.lives.push_back(&icon.gameObject());
  }
  RectTransform& holder = UiFactory::CreateElement(s, "Double Shot", &root, {320, 26});
  holder.Place({0.5f, 1}, {0, -110}, {320, 26});
  h.doubleHolder = &holder.gameObject();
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
  h.pauseGroup = &h.pauseButton->AddComponent<CanvasGroup>();

  // The stick under the left thumb, the buttons under the right.
  // The stick is built at twice its default size: its size setting is a scale from 0.5 to 1.4.
  auto& stick = AddControl<OnScreenStick>(s, root, "Joystick", {0, 0}, {250, 250}, 600,
                                          shapes::kStickBase, "");
  RectTransform& knob = UiFactory::CreateElement(s, "Knob", &stick.transform(), {260, 260});
  auto& knobImg = knob.gameObject().AddComponent<Image>();
  knobImg.sprite = Sprite::Named(shapes::kStickKnob);
  knobImg.color = Color(0.55f, 0.95f, 1, 0.9f);
  knobImg.raycastTarget = false;
  stick.knob = &knob;

  auto& fire = AddControl<OnScreenButton>(s, root, "Fire Button", {1, 0}, {-220, 230}, 190,
                                          shapes::kButtonRing, "FIRE");
  fire.button = GamepadButton::West;
  auto& thrust = AddControl<OnScreenButton>(s, root, "Thrust Button", {1, 0}, {-430, 150}, 160,
                                            shapes::kButtonRing, "THRUST");
  thrust.button = GamepadButton::South;
  auto& jump = AddControl<OnScreenButton>(s, root, "Hyperspace Button", {1, 0}, {-170, 460}, 140,
                                          shapes::kButtonRing, "HYPER");
  jump.button = GamepadButton::East;
  h.stickRect = stick.gameObject().GetComponent<RectTransform>();
  h.thrustButton = &thrust.gameObject();
  for (Component* c : std::initializer_list<Component*>{&stick, &fire, &thrust, &jump})
    h.touchControls.push_back(&c->gameObject());
  for (Component* c : std::initializer_list<Component*>{&fire, &thrust, &jump})
    h.buttonRects.push_back(c->gameObject().GetComponent<RectTransform>());

  // The profile's power-up buttons, shown once bought.
  auto hidden = [&](const char* name, Vector2 at) {
    auto& b = AddControl<OnScreenButton>(s, root, name, {1, 0}, at, 120, shapes::kButtonRing, "");
    b.gameObject().SetActive(false);
    return &b.gameObject();
  };
  profile.magnetButton = hidden("Magnet Button", {-420, 420});
  profile.shieldButton = hidden("Shield Button", {-560, 300});
  profile.singularityButton = hidden("Singularity Button", {-600, 120});
  profile.beamButton = hidden("Seismic Button", {-320, 600});
  h.root->SetActive(false);
  return h;
}

}  // namespace

void RegisterMainGameTemplates(Engine& engine) {
  engine.RegisterTemplate(kPlayerBulletsTemplate, BuildPlayerBullet);
  RegisterHazardTemplates(engine);
  RegisterUfoTemplates(engine);
  RegisterPickupTemplates(engine);
  RegisterBossTemplates(engine);
  RegisterPowerUpTemplates(engine);
}

void BuildMainGame(Scene& s) {
  ExecutionOrder::Set<PlayerSettings>(PlayerSettings::kExecutionOrder);
  shapes::RegisterGameShapes(ShapeLibrary::Default());
  shapes::RegisterShopShapes(ShapeLibrary::Default());

  GameObject& camera = BuildCamera(s);
  AddCameraShake(camera);
  CreateAudioAlchemist(s);
  s.CreateObject("Player Settings").AddComponent<PlayerSettings>();
  s.CreateObject("Trophy Manager").AddComponent<TrophyManager>();

  // Progress: plain JSON (no scrambling), so a player or a maintainer can read the save.
  auto& persistence = s.CreateObject("Persistence").AddComponent<DataPersistenceManager>();
  persistence.useEncryption = false;
  auto& profile = s.CreateObject("Save Manager").AddComponent<SaveManager>();

  ObjectPooler& pooler = BuildPool(s);
  AddHazardPools(s, pooler);
  AddUfoPools(s, pooler);
  AddPickupPools(s, pooler);
  AddBossPools(s, pooler);
  AddPowerUpPools(s, pooler);
  Ship ship = BuildShip(s, profile);
  WaveSpawner waves = BuildWaveSpawner(s);
  Hud hud = BuildHud(s, profile);
  RunScreens screens = BuildRunScreens(s);

  // The run's keepers.
  GameObject& run = s.CreateObject("Run");
  auto& bonus = run.AddComponent<BonusManager>();
  bonus.shoot = ship.shoot;
  bonus.memento = 1;
  bonus.ps = &AddBurstEffect(*ship.root, "Bonus Burst", Color::Hex(0xff6ad5), 30, 5, 0.7f, 0.12f);
  bonus.mementoText = hud.multiplier;
  bonus.doubleImg = hud.doubleMeter;
  bonus.doubleHolder = hud.doubleHolder;
  bonus.duration = kDoubleShotTime;
  auto& score = run.AddComponent<ScoreManager>();
  score.bonus = &bonus;
  score.saveManager = &profile;
  score.scoreText = hud.score;
  score.scoreEffector = hud.gain;
  score.fadeRoutine = kGainFade;
  score.currentThreshold = kFirstLifeAt;
  score.thresholdIncrement = kLifeEvery;
  score.health = ship.health;
  score.bossOne = &BuildBoss(s, *waves.eventor);  // switched on above 100,000 points
  ship.health->lives = hud.lives;

  // The game-over board: switched on by the last death.
  GameObject& board = s.CreateObject("Game Over Manager");
  auto& over = board.AddComponent<GameOverManager>();
  over.scoreManager = &score;
  over.saveManager = &profile;
  over.scoreText = screens.boardScore;
  over.starsText = screens.boardStars;
  over.totalScoreText = screens.boardTotal;
  over.gameplayCanvas = hud.root;
  over.pauseCanvas = screens.menu;
  over.gameOverCanvas = screens.gameOver;
  over.canvasGroup = screens.boardGroup;
  over.fadeTime = kBoardFade;
  board.AddComponent<GameOverRelay>();
  board.SetActive(false);
  ship.health->gameoverManager = &board;

  auto& game = run.AddComponent<GameManager>();
  game.arcadeCanvas = screens.menuGroup;
  game.resumeButton = screens.resumeButton;
  game.blackBackground = screens.blackBackground;
  game.canvasFader = {CanvasFader(screens.menuGroup, screens.menu, kScreenFade),
                      CanvasFader(hud.group, hud.root, kScreenFade),
                      CanvasFader(screens.gameOverGroup, screens.gameOver, kScreenFade)};
  game.gameoverObject = &board;
  game.saveLoadGroup = screens.saveLoadGroup;
  game.waveText = hud.wave;
  game.save = &profile;
  game.blackBackgroundImg = screens.restartCurtain;
  game.fadeDuration = kCurtainFade;
  game.menuCanvas = screens.menuGroup;
  game.blackBackgroundImgg = screens.menuCurtain;
  game.gameOverCanvas = screens.gameOverGroup;

  // The power-ups with their meters on the heads-up display.
  PowerUpLinks links;
  links.hyperspace = ship.hyperspace;
  links.health = ship.health;
  links.rb = ship.root->GetComponent<Rigidbody2D>();
  links.shield = ship.shield;
  links.saveManager = &profile;
  links.pauseGroup = hud.pauseGroup;
  links.hud = &hud.root->transform();
  links.muzzle = ship.shoot->bulletPosition.get();
  PowerUps powerUps = BuildPowerUps(s, links);

  // Control settings: the layout follows a connected gamepad; the stored choices apply at load.
  auto& detector = s.CreateObject("Gamepad Detector").AddComponent<GamepadDetector>();
  for (GameObject* c : hud.touchControls) detector.touchButtons.push_back(c);
  ControlSettingsScreen settings = BuildControlSettings(s, screens.menu->transform());
  settings.panel->SetActive(false);
  settings.controls->trustButton = hud.thrustButton;
  settings.controls->playerShoot = ship.shoot;
  settings.controls->playerRotation = ship.rotation;
  settings.controls->deviceDetector = &detector;
  settings.sizes->gameplayButtonsTransform = {hud.stickRect};
  for (RectTransform* r : hud.buttonRects) settings.sizes->ButtonsTransform.push_back(r);
  GameObject* panel = settings.panel;
  screens.controlsButton->GetComponent<Button>()->onClick.AddListener(
      [panel] { panel->SetActive(true); });
  Button& back =
      UiFactory::CreateButton(s, "Controls Back Button", &panel->transform(), {170, 84}, "BACK");
  back.gameObject().GetComponent<RectTransform>()->Place({1, 1}, {-30, -30}, {170, 84});
  back.onClick.AddListener([panel] { panel->SetActive(false); });

  // The menu's five pages; the colour sets and skins; the shop page and the ambiance.
  MenuPages pages = BuildMenuPages(s, screens);
  // The look of the menu and the field: background, opening curtain and zoom, star counter.
  MenuLook look = BuildMenuLook(s, {.camera = camera.GetComponent<Camera>(),
                                    .profile = &profile,
                                    .pages = &pages,
                                    .pauseButton = hud.pauseButton});
  BuildSettingsPage(s, *pages.pages[MenuPages::kSettings],
                    {.controlsButton = screens.controlsButton,
                     .menu = &pages,
                     .content = {.camera = camera.GetComponent<Camera>(),
                                 .seekerHolder = SeekerHolder(pooler),
                                 .background = &look.background,
                                 .controls = &settings}});
  panel->transform().SetAsLastSibling();  // the controls panel covers the pages
  Transform& shipRootT = ship.root->transform();
  ColourTargets colours{
      .ship = ship.root,
      .hull = shipRootT.Find("Hull")->gameObject().GetComponent<SpriteRenderer>(),
      .flame = shipRootT.Find("Flame")->gameObject().GetComponent<SpriteRenderer>(),
      .muzzleCore = ship.shoot->bulletSingleCore.get(),
      .health = ship.health,
      .hyperspace = ship.hyperspace,
      .hyperspaceParticles = {ship.hyperspace->hyperTrailVFX.get()},
      .explosion = ship.health->vfxDestroyed.get(),
      .pooler = &pooler,
      .lives = hud.lives,
      .controls = hud.touchControls,
      .score = hud.score,
      .gain = hud.gain,
      .multiplier = hud.multiplier,
      .doubleMeter = hud.doubleMeter,
      .bonusParticles = bonus.ps.get(),
      .shield = ship.shield,
      .shieldPowerUp = powerUps.shield,
      .singularity = powerUps.singularity,
  };
  for (ParticleSystem* p : ship.hyperspace->hyperEnteredVFX)
    colours.hyperspaceParticles.push_back(p);
  Customization looks = BuildCustomization(s, colours);
  ShopPage shop = BuildShopPage(s, *pages.pages[MenuPages::kShop],
                                {.profile = &profile,
                                 .customizer = looks.customizer,
                                 .playerSkins = looks.playerSkins,
                                 .locators = pages.locators});
  BuildAmbiance(s, *s.Find("Global Volume")->GetComponent<PostProcessVolume>(),
                shop.ambianceSliders);

  // The field waits behind the menu; the start button brings in the ship and the waves.
  ship.root->SetActive(false);
  waves.root->SetActive(false);
  GameObject* shipRoot = ship.root;
  GameObject* waveRoot = waves.root;
  screens.startButton->GetComponent<Button>()->onClick.AddListener([&game, shipRoot, waveRoot] {
    game.StartQuorvel();
    game.SmallPause();
    shipRoot->SetActive(true);
    waveRoot->SetActive(true);
  });
  auto toggle = [&game] { game.GameStatus(); };
  screens.resumeButton->GetComponent<Button>()->onClick.AddListener(toggle);
  hud.pauseButton->GetComponent<Button>()->onClick.AddListener(toggle);
  screens.restartButton->GetComponent<Button>()->onClick.AddListener(
      [&game] { game.RestartGame(); });
  screens.menuButton->GetComponent<Button>()->onClick.AddListener([&game] { game.MainMenu(); });
  screens.achievementsButton->GetComponent<Button>()->onClick.AddListener(
      [] { TrophyManager::Instance.Call(&TrophyManager::GetTrophies); });
  screens.deleteButton->GetComponent<Button>()->onClick.AddListener(
      [] { DataPersistenceManager::Instance.Call(&DataPersistenceManager::DeleteSavedData); });
}

}  // namespace quorvel

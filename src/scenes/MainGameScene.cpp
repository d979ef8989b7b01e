#include "scenes/MainGameScene.h"

#include "assets/GameShapes.h"
#include "hazards/BulletTrajectory.h"
#include "hazards/ObjectBoundaries.h"
#include "platform/core/Engine.h"
#include "platform/core/ExecutionOrder.h"
#include "platform/input/OnScreenButton.h"
#include "platform/input/OnScreenStick.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "progress/DataPersistenceManager.h"
#include "progress/PlayerSettings.h"
#include "progress/SaveManager.h"
#include "run/PlayerHyperspace.h"
#include "run/PlayerRotation.h"
#include "run/PlayerShoot.h"
#include "run/PlayerSpeed.h"
#include "scenes/AudioSetup.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"
#include "services/Tags.h"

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

SpriteRenderer& AddSprite(GameObject& o, const char* shape, Color color, int order) {
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sprite = Sprite::Named(shape);
  r.color = color;
  r.sortingOrder = order;
  return r;
}

ParticleSystem& AddBurst(GameObject& o, Color color, int count, float speed, float life) {
  auto& p = o.AddComponent<ParticleSystem>();
  p.looping = false;
  p.playOnAwake = false;
  p.duration = 0.1f;
  p.rateOverTime = 0;
  p.bursts = {{0, count}};
  p.startLifetime = {life * 0.6f, life};
  p.startSpeed = {speed * 0.5f, speed};
  p.startSize = {0.05f, 0.12f};
  p.startColor = color;
  p.simulationSpace = ParticleSystem::SimulationSpace::World;
  p.colorOverLifetime = Gradient::Between(Color::white(), Color(1, 1, 1, 0));
  p.sortingOrder = 20;
  return p;
}

void BuildPlayerBullet(GameObject& b) {
  b.tag = std::string(Tags::kBullet);
  auto& rb = b.AddComponent<Rigidbody2D>();
  auto& col = b.AddComponent<CircleCollider2D>();
  col.SetRadius(kBulletRadius);
  col.SetTrigger(true);
  auto& sr = AddSprite(b, shapes::kPlayerBullet, kBulletColor, 12);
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

void BuildCamera(Scene& s) {
  GameObject& cam = s.CreateObject("Main Camera");
  cam.tag = Camera::kMainCameraTag;
  cam.transform().SetPosition({0, 0, -10});
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = kCameraSize;
  camera.backgroundColor = Color(0.008f, 0.008f, 0.03f);
  auto& volume = s.CreateObject("Global Volume").AddComponent<PostProcessVolume>();
  volume.profile.bloom->intensity = 1.0f;
}

void BuildPool(Scene& s) {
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
}

struct Ship {
  GameObject* root;
  PlayerRotation* rotation;
  PlayerSpeed* speed;
  PlayerShoot* shoot;
  PlayerHyperspace* hyperspace;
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

  auto muzzle = [&](const char* name, Vector2 at) -> Transform& {
    GameObject& m = s.CreateObject(name, &ship.transform());
    m.transform().SetLocalPosition(at);
    return m.transform();
  };
  Transform& single = muzzle("Muzzle", {0, 0.66f});
  Transform& left = muzzle("Muzzle Left", {-0.24f, 0.3f});
  Transform& right = muzzle("Muzzle Right", {0.24f, 0.3f});
  auto& muzzleBurst = AddBurst(single.gameObject(), kBulletColor, 6, 3, 0.18f);
  muzzleBurst.shape = ParticleSystem::EmitterShape::Cone;
  muzzleBurst.shapeAngle = 30;

  GameObject& trail = s.CreateObject("Hyper Trail", &ship.transform());
  trail.transform().SetLocalPosition({0, -0.4f});
  auto& trailFx = AddBurst(trail, kShipColor, 0, 1, 0.5f);
  trailFx.looping = true;
  trailFx.rateOverTime = 90;
  trailFx.bursts.clear();
  GameObject& flash = s.CreateObject("Hyper Flash", &ship.transform());
  auto& flashFx = AddBurst(flash, Color::white(), 40, 7, 0.45f);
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
  return {&ship, &rotation, &speed, &shoot, &hyper};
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

void BuildHud(Scene& s, SaveManager& profile) {
  s.System<EventSystem>();
  Canvas& hud = UiFactory::CreateCanvas(s, "HUD", 10);
  Transform& root = hud.transform();

  // The stick under the left thumb, the buttons under the right.
  auto& stick = AddControl<OnScreenStick>(s, root, "Joystick", {0, 0}, {250, 250}, 300,
                                          shapes::kStickBase, "");
  RectTransform& knob = UiFactory::CreateElement(s, "Knob", &stick.transform(), {130, 130});
  auto& knobImg = knob.gameObject().AddComponent<Image>();
  knobImg.sprite = Sprite::Named(shapes::kStickKnob);
  knobImg.color = Color(0.55f, 0.95f, 1, 0.9f);
  knobImg.raycastTarget = false;
  stick.knob = &knob;

  AddControl<OnScreenButton>(s, root, "Fire Button", {1, 0}, {-220, 230}, 190, shapes::kButtonRing,
                             "FIRE")
      .button = GamepadButton::West;
  AddControl<OnScreenButton>(s, root, "Thrust Button", {1, 0}, {-430, 150}, 160,
                             shapes::kButtonRing, "THRUST")
      .button = GamepadButton::South;
  AddControl<OnScreenButton>(s, root, "Hyperspace Button", {1, 0}, {-170, 460}, 140,
                             shapes::kButtonRing, "HYPER")
      .button = GamepadButton::East;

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
}

}  // namespace

void RegisterMainGameTemplates(Engine& engine) {
  engine.RegisterTemplate(kPlayerBulletsTemplate, BuildPlayerBullet);
}

void BuildMainGame(Scene& s) {
  ExecutionOrder::Set<PlayerSettings>(-100);
  shapes::RegisterGameShapes(ShapeLibrary::Default());

  BuildCamera(s);
  CreateAudioAlchemist(s);
  s.CreateObject("Player Settings").AddComponent<PlayerSettings>();

  GameObject& persistence = s.CreateObject("Persistence");
  persistence.AddComponent<DataPersistenceManager>();
  auto& profile = s.CreateObject("Save Manager").AddComponent<SaveManager>();

  BuildPool(s);
  BuildShip(s, profile);
  BuildHud(s, profile);
}

}  // namespace quorvel

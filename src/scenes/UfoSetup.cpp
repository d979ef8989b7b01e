#include "scenes/UfoSetup.h"

#include <string>
#include <utility>
#include <vector>

#include "assets/SoundBank.h"
#include "assets/SoundNames.h"
#include "assets/UfoShapes.h"
#include "hazards/BulletTrajectory.h"
#include "hazards/ObjectBoundaries.h"
#include "hazards/RotationOfBullet.h"
#include "hazards/UfoMovements.h"
#include "hazards/UfosHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "powerups/DoubleShootPowerUp.h"
#include "powerups/Star.h"
#include "powerups/StarBonus.h"
#include "powerups/StarSucker.h"
#include "scenes/HazardSetup.h"
#include "scenes/SceneKit.h"
#include "services/ObjectPooler.h"
#include "services/SimpleStarRotator.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;
using Movement = UfoMovements::Movement;

namespace {

// The teleporter's arrivals: the mover shifts both coordinates by -1, so this rectangle puts
// them within about ±13 by ±7, clear of the edge of the view (±15 by ±8.5).
constexpr float kTeleportLeft = -12.0f;
constexpr float kTeleportRight = 14.0f;
constexpr float kTeleportDown = -6.0f;
constexpr float kTeleportTop = 8.0f;
// UFOs wait this long after their death for their explosion to play out.
constexpr float kBackToPool = 1.2f;
// A collider is a little smaller than its picture: grazing an outline is forgiven.
constexpr float kColliderShare = 0.85f;

// One UFO kind: its look, its mover, its gun, its toughness and its drop.
struct UfoKind {
  const char* templateName;
  PoolObjectType type;
  const char* shape;
  float radius;
  Color color;
  Movement movement;
  // Follower.
  float ufoSpeed, stopAtDistance, retreatDistance;
  // Gun: the fire flag, seconds between volleys, the bullet kind and the muzzles (local
  // position and rotation; none fires from the UFO itself).
  bool shoot;
  float timeBeforeShooting;
  PoolObjectType bulletType;
  std::vector<std::pair<Vector2, float>> muzzles;
  // Teleporter, burster, jumper.
  float hyperspaceIn;
  float burgerCooldown, burstShoot;
  float impulseForce, timeInTheHyperspace, brutalHyperspace;
  float spin;  // degrees per second of the whole UFO (the burster's sweeping nozzles)
  // Health.
  int maximumHealth;
  int scorePerDestroyed;
  PoolObjectType drop;  // only jumpers and bonus carriers leave it
  float magnitud, roughness;
  int burst;  // explosion particles
  int poolAmount;
};

// The saucer keeps its distance and lobs aimed shots; the seeker closes in fast and fires more
// often; the teleporter blinks in, fires a stream for 5 s and blinks out; the burster sits where
// it came in, spinning, and sprays its four nozzles in bursts; the jumper dashes unseen from
// place to place, firing from both horns (it leaves a double shot); the bonus carrier never
// fires and shies away from the ship (it leaves a bonus star).
const UfoKind kUfos[] = {
    {kUfoTemplate,
     PoolObjectType::Ufo,
     shapes::kUfoSaucer,
     shapes::kUfoSaucerRadius,
     Color::Hex(0x9dff5c),
     Movement::FollowPlayer,
     1.8f,
     8.0f,
     5.0f,
     true,
     2.4f,
     PoolObjectType::Ufo_Bullets,
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     3,
     200,
     PoolObjectType::Yellow_Stars,
     2.0f,
     6,
     32,
     5},
    {kSeekerTemplate,
     PoolObjectType::Seeker,
     shapes::kSeekerMine,
     shapes::kSeekerMineRadius,
     Color::Hex(0xff5a3c),
     Movement::FollowPlayer,
     4.2f,
     3.0f,
     1.8f,
     true,
     1.8f,
     PoolObjectType::Ufo_Bullets,
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     2,
     300,
     PoolObjectType::Yellow_Stars,
     2.2f,
     7,
     28,
     5},
    {kPortalerTemplate,
     PoolObjectType::Portaler,
     shapes::kPortalerRing,
     shapes::kPortalerRingRadius,
     Color::Hex(0xb46bff),
     Movement::Teleport,
     0,
     0,
     0,
     false,
     0.8f,
     PoolObjectType::Portaler_Bullets,
     {},
     2.5f,
     0,
     0,
     0,
     0,
     0,
     0,
     3,
     400,
     PoolObjectType::Yellow_Stars,
     2.4f,
     7,
     36,
     4},
    {kBurgerTemplate,
     PoolObjectType::Burger,
     shapes::kBurgerTurret,
     shapes::kBurgerTurretRadius,
     Color::Hex(0xffb347),
     Movement::Fixed,
     0,
     0,
     0,
     false,
     0.3f,
     PoolObjectType::Burger_Bullets,
     {{{0, 0.72f}, 0}, {{-0.72f, 0}, 90}, {{0, -0.72f}, 180}, {{0.72f, 0}, -90}},
     0,
     3.0f,
     1.5f,
     0,
     0,
     0,
     40,
     6,
     500,
     PoolObjectType::Yellow_Stars,
     3.0f,
     8,
     44,
     4},
    {kBrutalerTemplate,
     PoolObjectType::Brutaler,
     shapes::kBrutalerHull,
     shapes::kBrutalerHullRadius,
     Color::Hex(0xff2d6f),
     Movement::Random,
     0,
     0,
     0,
     true,
     1.4f,
     PoolObjectType::Ufo_Bullets,
     {{{-0.6f, 0.5f}, 0}, {{0.6f, 0.5f}, 0}},
     0,
     0,
     0,
     14.0f,
     0.45f,
     2.6f,
     0,
     5,
     600,
     PoolObjectType::Double_Shoots,
     3.5f,
     9,
     48,
     4},
    {kBonusserTemplate,
     PoolObjectType::Bonusser,
     shapes::kBonusserSaucer,
     shapes::kBonusserSaucerRadius,
     Color::Hex(0xffe066),
     Movement::FollowPlayer,
     3.0f,
     10.0f,
     7.0f,
     false,
     0,
     PoolObjectType::Ufo_Bullets,
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     2,
     250,
     PoolObjectType::Bonus_Star,
     2.0f,
     6,
     30,
     3},
};

// One enemy bullet kind.
struct BulletKind {
  const char* templateName;
  PoolObjectType type;
  const char* shape;
  float radius;
  Color color;
  BulletTrajectory::State state;
  float bulletSpeed;
  float hideBullet;
  int poolAmount;
};

// Saucer, seeker and jumper bullets are aimed lime diamonds; the teleporter's are faster aimed
// violet orbs with a spark circling them; the burster's amber pellets fly straight out of its
// nozzles. Each moves less than the ship's radius per physics step.
const BulletKind kBullets[] = {
    {kUfoBulletTemplate, PoolObjectType::Ufo_Bullets, shapes::kUfoBullet, shapes::kUfoBulletRadius,
     Color::Hex(0xc8ff7a), BulletTrajectory::State::Target, 7.0f, 2.6f, 40},
    {kPortalerBulletTemplate, PoolObjectType::Portaler_Bullets, shapes::kPortalerBullet,
     shapes::kPortalerBulletRadius, Color::Hex(0xd9a6ff), BulletTrajectory::State::Target, 9.0f,
     2.2f, 24},
    {kBurgerBulletTemplate, PoolObjectType::Burger_Bullets, shapes::kBurgerBullet,
     shapes::kBurgerBulletRadius, Color::Hex(0xffc870), BulletTrajectory::State::NoDirection, 6.0f,
     2.4f, 56},
};

constexpr Color kStarColor = Color::Hex(0xffe34d);
constexpr Color kBonusStarColor = Color::Hex(0xff7ce8);
constexpr Color kDoubleShootColor = Color::Hex(0x7df9ff);
// Stars spin, wait 9 s to be taken and sparkle for a moment when they are.
constexpr float kStarSpin = 120.0f;
constexpr float kStarLifeTime = 9.0f;
constexpr float kStarBackToPool = 0.6f;
// The magnet's pull ramps up to a sixth of the distance a frame at 60 frames per second.
constexpr float kStarPullForce = 10.0f;
constexpr float kStarPullRamp = 8.0f;
// Rocks leave most stars: dozens in a late wave, each waiting 9 s.
constexpr int kStarPool = 72;
constexpr int kBonusStarPool = 3;
constexpr int kDoubleShootPool = 4;

// A soft glitter that runs while its pick-up waits.
ParticleSystem& AddGlitter(GameObject& parent, const char* name, Color color, float rate,
                           float radius) {
  ParticleSystem& p = AddBurstEffect(parent, name, color, 0, 0.4f, 0.8f, 0.09f);
  p.looping = true;
  p.duration = 1;
  p.bursts.clear();
  p.rateOverTime = rate;
  p.maxParticles = static_cast<int>(rate) + 4;
  p.shapeRadius = radius;
  p.sortingOrder = 7;
  return p;
}

CircleCollider2D& AddTrigger(GameObject& o, float radius) {
  auto& col = o.AddComponent<CircleCollider2D>();
  col.SetRadius(radius);
  col.SetTrigger(true);
  return col;
}

void BuildUfo(GameObject& o, const UfoKind& k) {
  o.tag = std::string(Tags::kHazard);
  o.layer = kHazardLayer;
  auto& rb = o.AddComponent<Rigidbody2D>();
  rb.SetFreezeRotation(true);
  auto& col = AddTrigger(o, k.radius * kColliderShare);
  auto& sr = AddSprite(o, k.shape, k.color, 6);

  auto& wrap = o.AddComponent<ObjectBoundaries>();
  wrap.fixedView = true;
  wrap.left = kTeleportLeft;
  wrap.right = kTeleportRight;
  wrap.down = kTeleportDown;
  wrap.top = kTeleportTop;

  if (k.spin != 0) {
    auto& spin = o.AddComponent<SimpleStarRotator>();
    spin.rectTransform = &o.transform();
    spin.rotationAngle = k.spin;
  }

  auto& mover = o.AddComponent<UfoMovements>();
  mover.movement = k.movement;
  mover.rb = &rb;
  mover.shoot = k.shoot;
  mover.hazardShoot = std::string(SoundNames::kUfoShoot);
  for (const auto& [at, degrees] : k.muzzles) {
    GameObject& m = o.scene().CreateObject("Muzzle", &o.transform());
    m.transform().SetLocalPosition(at);
    m.transform().SetLocalRotation(degrees);
    mover.bulletPoints.push_back(&m.transform());
  }
  mover.bulletType = k.bulletType;
  mover.timeBeforeShooting = k.timeBeforeShooting;
  mover.ufoSpeed = k.ufoSpeed;
  mover.stopAtDistance = k.stopAtDistance;
  mover.retreatDistance = k.retreatDistance;
  if (k.movement == Movement::Teleport)
    mover.hyperspaceParticles = &AddBurstEffect(o, "Hyperspace", k.color, 40, 4.0f, 0.6f, 0.12f);
  mover.hyperspaceIn = k.hyperspaceIn;
  mover.burgerCooldown = k.burgerCooldown;
  mover.burstShoot = k.burstShoot;
  mover.impulseForce = k.impulseForce;
  mover.timeInTheHyperspace = k.timeInTheHyperspace;
  mover.brutalHyperspace = k.brutalHyperspace;
  mover.brutalInside = std::string(SoundNames::kUfoHyperspaceJump);
  // The health switches the mover on at each activation, after showing the UFO, so a
  // teleporter's first cycle hides it from its very first frame.
  mover.SetEnabled(false);

  auto& health = o.AddComponent<UfosHealth>();
  health.maximumHealth = k.maximumHealth;
  health.type = k.type;
  health.sr = &sr;
  health.col = &col;
  health.rb = &rb;
  health.vfxExplosion = &AddBurstEffect(o, "Explosion", k.color, k.burst, 5.5f, 0.9f, 0.16f);
  health.coreVfxExplosion =
      &AddBurstEffect(o, "Core Explosion", Color(1, 1, 1, 0.9f), 12, 1.8f, 0.35f, 0.3f);
  health.backToPoolIn = kBackToPool;
  health.scorePerDestroyed = k.scorePerDestroyed;
  health.ufoMovement = &mover;
  health.destroyedSound = std::string(SoundNames::kUfoExplosion);
  health.spawnThisAfterDestroyed = k.drop;
  health.magnitud = k.magnitud;
  health.roughness = k.roughness;
  if (k.type == PoolObjectType::Seeker) {
    auto& hum = o.AddComponent<AudioSource>();
    hum.SetClip(SoundBank::Get().Find(SoundNames::kSeekerHum));
    hum.SetLoop(true);
    health.audioSource = &hum;
  }
}

void BuildBullet(GameObject& o, const BulletKind& k) {
  // Enemy bullets are hazards to the ship, but not on the hazard layer: they keep no wave alive.
  o.tag = std::string(Tags::kHazard);
  auto& rb = o.AddComponent<Rigidbody2D>();
  auto& col = AddTrigger(o, k.radius);
  auto& sr = AddSprite(o, k.shape, k.color, 11);
  auto& t = o.AddComponent<BulletTrajectory>();
  t.state = k.state;
  t.bulletType = k.type;
  t.rb = &rb;
  t.col = &col;
  t.sr = &sr;
  t.bulletSpeed = k.bulletSpeed;
  t.hideBullet = k.hideBullet;
  o.AddComponent<ObjectBoundaries>().fixedView = true;
  if (k.type == PoolObjectType::Portaler_Bullets) {
    GameObject& spark = o.scene().CreateObject("Spark", &o.transform());
    spark.transform().SetLocalPosition({0.24f, 0});
    AddSprite(spark, shapes::kPortalerSpark, k.color, 11);
    spark.AddComponent<RotationOfBullet>().rotationSpeed = 540;
  }
}

void BuildStar(GameObject& o) {
  o.AddComponent<Rigidbody2D>();
  auto& col = AddTrigger(o, shapes::kPickupStarRadius);
  auto& sucker = o.AddComponent<StarSucker>();
  sucker.force = kStarPullForce;
  sucker.increaseBySeconds = kStarPullRamp;
  sucker.SetEnabled(false);  // until a magnet ring reaches it
  auto& star = o.AddComponent<Star>();
  star.sucker = &sucker;
  star.type = PoolObjectType::Yellow_Stars;
  star.rotationSpeed = kStarSpin;
  star.backToPool = kStarBackToPool;
  star.starLifeTime = kStarLifeTime;
  star.sr = &AddSprite(o, shapes::kPickupStar, kStarColor, 8);
  star.col = &col;
  star.vfx = &AddBurstEffect(o, "Sparkle", kStarColor, 14, 2.5f, 0.5f, 0.1f);
}

void BuildBonusStar(GameObject& o) {
  o.AddComponent<Rigidbody2D>();
  auto& col = AddTrigger(o, shapes::kBonusStarRadius * kColliderShare);
  auto& sr = AddSprite(o, shapes::kBonusStar, kBonusStarColor, 8);
  auto& spin = o.AddComponent<SimpleStarRotator>();
  spin.rectTransform = &o.transform();
  spin.rotationAngle = 60;
  auto& bonus = o.AddComponent<StarBonus>();
  bonus.type = PoolObjectType::Bonus_Star;
  bonus.collectedParticles =
      &AddBurstEffect(o, "Collected", kBonusStarColor, 36, 4.5f, 0.8f, 0.14f);
  bonus.starsParticles = {&AddGlitter(o, "Glitter", kBonusStarColor, 14, 0.45f),
                          &AddGlitter(o, "Halo", Color::white(), 6, 0.25f)};
  bonus.sr = &sr;
  bonus.col = &col;
}

void BuildDoubleShoot(GameObject& o) {
  o.AddComponent<Rigidbody2D>();
  auto& col = AddTrigger(o, shapes::kDoubleShootRadius * kColliderShare);
  GameObject& ring = o.scene().CreateObject("Ring", &o.transform());
  auto& ringSprite = AddSprite(ring, shapes::kDoubleShootRing, kDoubleShootColor, 8);
  auto& spin = ring.AddComponent<SimpleStarRotator>();
  spin.rectTransform = &ring.transform();
  spin.rotationAngle = -90;
  auto& bolts = AddSprite(o, shapes::kDoubleShootBolts, kDoubleShootColor, 9);
  auto& pickup = o.AddComponent<DoubleShootPowerUp>();
  pickup.sr = {&bolts, &ringSprite};
  pickup.col = &col;
  pickup.ps = &AddBurstEffect(o, "Taken", kDoubleShootColor, 30, 4.0f, 0.7f, 0.12f);
  pickup.type = PoolObjectType::Double_Shoots;
}

PoolInfo Entry(Scene& scene, const char* templateName, PoolObjectType type, int amount) {
  PoolInfo info;
  info.objectName = templateName;
  info.type = type;
  info.amount = amount;
  info.template_ = templateName;
  info.container = &scene.CreateObject(std::string(templateName) + " Pool").transform();
  return info;
}

}  // namespace

void RegisterUfoTemplates(Engine& engine) {
  shapes::RegisterUfoShapes(ShapeLibrary::Default());
  for (const UfoKind& k : kUfos)
    engine.RegisterTemplate(k.templateName, [&k](GameObject& o) { BuildUfo(o, k); });
  for (const BulletKind& k : kBullets)
    engine.RegisterTemplate(k.templateName, [&k](GameObject& o) { BuildBullet(o, k); });
}

void RegisterPickupTemplates(Engine& engine) {
  shapes::RegisterUfoShapes(ShapeLibrary::Default());
  engine.RegisterTemplate(kYellowStarTemplate, BuildStar);
  engine.RegisterTemplate(kBonusStarTemplate, BuildBonusStar);
  engine.RegisterTemplate(kDoubleShootTemplate, BuildDoubleShoot);
}

void AddUfoPools(Scene& scene, ObjectPooler& pooler) {
  PoolGroups ufos{kUfosPoolGroup, {}};
  for (const UfoKind& k : kUfos)
    ufos.poolInfo.push_back(Entry(scene, k.templateName, k.type, k.poolAmount));
  pooler.poolGroups.push_back(std::move(ufos));
  PoolGroups bullets{kEnemyBulletsPoolGroup, {}};
  for (const BulletKind& k : kBullets)
    bullets.poolInfo.push_back(Entry(scene, k.templateName, k.type, k.poolAmount));
  pooler.poolGroups.push_back(std::move(bullets));
}

void AddPickupPools(Scene& scene, ObjectPooler& pooler) {
  PoolGroups pickups{kPickupsPoolGroup, {}};
  pickups.poolInfo.push_back(
      Entry(scene, kYellowStarTemplate, PoolObjectType::Yellow_Stars, kStarPool));
  pickups.poolInfo.push_back(
      Entry(scene, kBonusStarTemplate, PoolObjectType::Bonus_Star, kBonusStarPool));
  pickups.poolInfo.push_back(
      Entry(scene, kDoubleShootTemplate, PoolObjectType::Double_Shoots, kDoubleShootPool));
  pooler.poolGroups.push_back(std::move(pickups));
}

}  // namespace quorvel

#include "scenes/UfoSetup.h"

#include <string>
#include <utility>
#include <vector>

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
#include "scenes/BulletBuilder.h"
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
// The teleporter's flash at each blink, and the white flash under every UFO's explosion.
constexpr BurstSpec kTeleportFlash{.count = 40, .speed = 4.0f, .life = 0.6f, .size = 0.12f};
constexpr BurstSpec kUfoCoreFlash{.count = 12, .speed = 1.8f, .life = 0.35f, .size = 0.3f};

// One UFO kind: its look, its mover, its gun, its toughness and its drop. Fields a kind does not
// use stay zero.
struct UfoKind {
  const char* templateName = "";
  PoolObjectType type = PoolObjectType::Ufo;
  const char* shape = "";
  float radius = 0;
  Color color = {};
  Movement movement = Movement::FollowPlayer;
  // Follower.
  float ufoSpeed = 0, stopAtDistance = 0, retreatDistance = 0;
  // Gun: the fire flag, seconds between volleys, the bullet kind and the muzzles (local
  // position and rotation; none fires from the UFO itself).
  bool shoot = false;
  float timeBeforeShooting = 0;
  PoolObjectType bulletType = PoolObjectType::Ufo_Bullets;
  std::vector<std::pair<Vector2, float>> muzzles = {};
  // Teleporter, burster, jumper.
  float hyperspaceIn = 0;
  float burgerCooldown = 0, burstShoot = 0;
  float impulseForce = 0, timeInTheHyperspace = 0, brutalHyperspace = 0;
  float spin = 0;  // degrees per second of the whole UFO (the burster's sweeping nozzles)
  // Health.
  int maximumHealth = 0;
  int scorePerDestroyed = 0;
  PoolObjectType drop = PoolObjectType::Yellow_Stars;  // only jumpers and bonus carriers differ
  float magnitud = 0, roughness = 0;
  int explosionParticles = 0;
  int poolAmount = 0;
};

// The saucer keeps its distance and lobs aimed shots; the seeker closes in fast and fires more
// often; the teleporter blinks in, fires a stream for 5 s and blinks out; the burster sits where
// it came in, spinning, and sprays its four nozzles in bursts; the jumper dashes unseen from
// place to place, firing from both horns (it leaves a double shot); the bonus carrier never
// fires and shies away from the ship (it leaves a bonus star).
const UfoKind kUfos[] = {
    {.templateName = kUfoTemplate,
     .type = PoolObjectType::Ufo,
     .shape = shapes::kUfoSaucer,
     .radius = shapes::kUfoSaucerRadius,
     .color = Color::Hex(0x9dff5c),
     .movement = Movement::FollowPlayer,
     .ufoSpeed = 1.8f,
     .stopAtDistance = 8.0f,
     .retreatDistance = 5.0f,
     .shoot = true,
     .timeBeforeShooting = 2.4f,
     .maximumHealth = 3,
     .scorePerDestroyed = 200,
     .magnitud = 2.0f,
     .roughness = 6,
     .explosionParticles = 32,
     .poolAmount = 5},
    {.templateName = kSeekerTemplate,
     .type = PoolObjectType::Seeker,
     .shape = shapes::kSeekerMine,
     .radius = shapes::kSeekerMineRadius,
     .color = Color::Hex(0xff5a3c),
     .movement = Movement::FollowPlayer,
     .ufoSpeed = 4.2f,
     .stopAtDistance = 3.0f,
     .retreatDistance = 1.8f,
     .shoot = true,
     .timeBeforeShooting = 1.8f,
     .maximumHealth = 2,
     .scorePerDestroyed = 300,
     .magnitud = 2.2f,
     .roughness = 7,
     .explosionParticles = 28,
     .poolAmount = 5},
    {.templateName = kPortalerTemplate,
     .type = PoolObjectType::Portaler,
     .shape = shapes::kPortalerRing,
     .radius = shapes::kPortalerRingRadius,
     .color = Color::Hex(0xb46bff),
     .movement = Movement::Teleport,
     .timeBeforeShooting = 0.8f,
     .bulletType = PoolObjectType::Portaler_Bullets,
     .hyperspaceIn = 2.5f,
     .maximumHealth = 3,
     .scorePerDestroyed = 400,
     .magnitud = 2.4f,
     .roughness = 7,
     .explosionParticles = 36,
     .poolAmount = 4},
    {.templateName = kBurgerTemplate,
     .type = PoolObjectType::Burger,
     .shape = shapes::kBurgerTurret,
     .radius = shapes::kBurgerTurretRadius,
     .color = Color::Hex(0xffb347),
     .movement = Movement::Fixed,
     .timeBeforeShooting = 0.3f,
     .bulletType = PoolObjectType::Burger_Bullets,
     .muzzles = {{{0, 0.72f}, 0}, {{-0.72f, 0}, 90}, {{0, -0.72f}, 180}, {{0.72f, 0}, -90}},
     .burgerCooldown = 3.0f,
     .burstShoot = 1.5f,
     .spin = 40,
     .maximumHealth = 6,
     .scorePerDestroyed = 500,
     .magnitud = 3.0f,
     .roughness = 8,
     .explosionParticles = 44,
     .poolAmount = 4},
    {.templateName = kBrutalerTemplate,
     .type = PoolObjectType::Brutaler,
     .shape = shapes::kBrutalerHull,
     .radius = shapes::kBrutalerHullRadius,
     .color = Color::Hex(0xff2d6f),
     .movement = Movement::Random,
     .shoot = true,
     .timeBeforeShooting = 1.4f,
     .muzzles = {{{-0.6f, 0.5f}, 0}, {{0.6f, 0.5f}, 0}},
     .impulseForce = 14.0f,
     .timeInTheHyperspace = 0.45f,
     .brutalHyperspace = 2.6f,
     .maximumHealth = 5,
     .scorePerDestroyed = 600,
     .drop = PoolObjectType::Double_Shoots,
     .magnitud = 3.5f,
     .roughness = 9,
     .explosionParticles = 48,
     .poolAmount = 4},
    {.templateName = kBonusserTemplate,
     .type = PoolObjectType::Bonusser,
     .shape = shapes::kBonusserSaucer,
     .radius = shapes::kBonusserSaucerRadius,
     .color = Color::Hex(0xffe066),
     .movement = Movement::FollowPlayer,
     .ufoSpeed = 3.0f,
     .stopAtDistance = 10.0f,
     .retreatDistance = 7.0f,
     .maximumHealth = 2,
     .scorePerDestroyed = 250,
     .drop = PoolObjectType::Bonus_Star,
     .magnitud = 2.0f,
     .roughness = 6,
     .explosionParticles = 30,
     .poolAmount = 3},
};

// Saucer, seeker and jumper bullets are aimed lime diamonds; the teleporter's are faster aimed
// violet orbs with a spark circling them; the burster's amber pellets fly straight out of its
// nozzles. Each moves less than the ship's radius per physics step.
const BulletKind kBullets[] = {
    {.templateName = kUfoBulletTemplate,
     .type = PoolObjectType::Ufo_Bullets,
     .tag = Tags::kHazard,
     .state = BulletTrajectory::State::Target,
     .shape = shapes::kUfoBullet,
     .radius = shapes::kUfoBulletRadius,
     .color = Color::Hex(0xc8ff7a),
     .bulletSpeed = 7.0f,
     .hideBullet = 2.6f,
     .poolAmount = 40},
    {.templateName = kPortalerBulletTemplate,
     .type = PoolObjectType::Portaler_Bullets,
     .tag = Tags::kHazard,
     .state = BulletTrajectory::State::Target,
     .shape = shapes::kPortalerBullet,
     .radius = shapes::kPortalerBulletRadius,
     .color = Color::Hex(0xd9a6ff),
     .bulletSpeed = 9.0f,
     .hideBullet = 2.2f,
     .poolAmount = 24},
    {.templateName = kBurgerBulletTemplate,
     .type = PoolObjectType::Burger_Bullets,
     .tag = Tags::kHazard,
     .state = BulletTrajectory::State::NoDirection,
     .shape = shapes::kBurgerBullet,
     .radius = shapes::kBurgerBulletRadius,
     .color = Color::Hex(0xffc870),
     .bulletSpeed = 6.0f,
     .hideBullet = 2.4f,
     .poolAmount = 56},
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

// A soft glitter that runs while its pick-up waits.
ParticleSystem& AddGlitter(GameObject& parent, const char* name, Color color, float rate,
                           float radius) {
  ParticleSystem& p =
      AddBurstEffect(parent, name, color, {.speed = 0.4f, .life = 0.8f, .size = 0.09f});
  p.looping = true;
  p.duration = 1;
  p.bursts.clear();
  p.rateOverTime = rate;
  p.maxParticles = static_cast<int>(rate) + 4;
  p.shapeRadius = radius;
  p.sortingOrder = 7;
  return p;
}

void BuildUfo(GameObject& o, const UfoKind& k) {
  o.tag = std::string(Tags::kHazard);
  o.layer = kHazardLayer;
  auto& rb = o.AddComponent<Rigidbody2D>();
  rb.SetFreezeRotation(true);
  auto& col = AddTrigger(o, k.radius * kHazardColliderShare);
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
    mover.hyperspaceParticles = &AddBurstEffect(o, "Hyperspace", k.color, kTeleportFlash);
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
  health.vfxExplosion =
      &AddBurstEffect(o, "Explosion", k.color,
                      {.count = k.explosionParticles, .speed = 5.5f, .life = 0.9f, .size = 0.16f});
  health.coreVfxExplosion = &AddBurstEffect(o, "Core Explosion", kCoreFlashColor, kUfoCoreFlash);
  health.backToPoolIn = kHazardBackToPool;
  health.scorePerDestroyed = k.scorePerDestroyed;
  health.ufoMovement = &mover;
  health.destroyedSound = std::string(SoundNames::kUfoExplosion);
  health.spawnThisAfterDestroyed = k.drop;
  health.magnitud = k.magnitud;
  health.roughness = k.roughness;
  if (k.type == PoolObjectType::Seeker) {
    auto& hum = o.AddComponent<AudioSource>();
    hum.SetClip(EffectClip(SoundNames::kSeekerHum));
    hum.SetLoop(true);
    health.audioSource = &hum;
  }
}

// Enemy bullets are hazards to the ship, but not on the hazard layer: they keep no wave alive.
void BuildUfoBullet(GameObject& o, const BulletKind& k) {
  BuildBullet(o, k);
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
  star.vfx = &AddBurstEffect(o, "Sparkle", kStarColor,
                             {.count = 14, .speed = 2.5f, .life = 0.5f, .size = 0.1f});
}

void BuildBonusStar(GameObject& o) {
  o.AddComponent<Rigidbody2D>();
  auto& col = AddTrigger(o, shapes::kBonusStarRadius * kHazardColliderShare);
  auto& sr = AddSprite(o, shapes::kBonusStar, kBonusStarColor, 8);
  auto& spin = o.AddComponent<SimpleStarRotator>();
  spin.rectTransform = &o.transform();
  spin.rotationAngle = 60;
  auto& bonus = o.AddComponent<StarBonus>();
  bonus.type = PoolObjectType::Bonus_Star;
  bonus.collectedParticles = &AddBurstEffect(
      o, "Collected", kBonusStarColor, {.count = 36, .speed = 4.5f, .life = 0.8f, .size = 0.14f});
  bonus.starsParticles = {&AddGlitter(o, "Glitter", kBonusStarColor, 14, 0.45f),
                          &AddGlitter(o, "Halo", Color::white(), 6, 0.25f)};
  bonus.sr = &sr;
  bonus.col = &col;
}

void BuildDoubleShoot(GameObject& o) {
  o.AddComponent<Rigidbody2D>();
  auto& col = AddTrigger(o, shapes::kDoubleShootRadius * kHazardColliderShare);
  GameObject& ring = o.scene().CreateObject("Ring", &o.transform());
  auto& ringSprite = AddSprite(ring, shapes::kDoubleShootRing, kDoubleShootColor, 8);
  auto& spin = ring.AddComponent<SimpleStarRotator>();
  spin.rectTransform = &ring.transform();
  spin.rotationAngle = -90;
  auto& bolts = AddSprite(o, shapes::kDoubleShootBolts, kDoubleShootColor, 9);
  auto& pickup = o.AddComponent<DoubleShootPowerUp>();
  pickup.sr = {&bolts, &ringSprite};
  pickup.col = &col;
  pickup.ps = &AddBurstEffect(o, "Taken", kDoubleShootColor,
                              {.count = 30, .speed = 4.0f, .life = 0.7f, .size = 0.12f});
  pickup.type = PoolObjectType::Double_Shoots;
}

// The pick-ups a run leaves. Rocks leave most stars: dozens in a late wave, each waiting 9 s.
const PooledKind kPickups[] = {
    {.templateName = kYellowStarTemplate,
     .type = PoolObjectType::Yellow_Stars,
     .build = BuildStar,
     .poolAmount = 72},
    {.templateName = kBonusStarTemplate,
     .type = PoolObjectType::Bonus_Star,
     .build = BuildBonusStar,
     .poolAmount = 3},
    {.templateName = kDoubleShootTemplate,
     .type = PoolObjectType::Double_Shoots,
     .build = BuildDoubleShoot,
     .poolAmount = 4},
};

}  // namespace

void RegisterUfoTemplates(Engine& engine) {
  shapes::RegisterUfoShapes(ShapeLibrary::Of(engine));
  RegisterKinds(engine, kUfos, BuildUfo);
  RegisterKinds(engine, kBullets, BuildUfoBullet);
}

void RegisterPickupTemplates(Engine& engine) {
  shapes::RegisterUfoShapes(ShapeLibrary::Of(engine));
  RegisterKinds(engine, kPickups, BuildPooledKind);
}

void AddUfoPools(Scene& scene, ObjectPooler& pooler) {
  AddPoolGroup(scene, pooler, kUfosPoolGroup, kUfos);
  AddPoolGroup(scene, pooler, kEnemyBulletsPoolGroup, kBullets);
}

void AddPickupPools(Scene& scene, ObjectPooler& pooler) {
  AddPoolGroup(scene, pooler, kPickupsPoolGroup, kPickups);
}

}  // namespace quorvel

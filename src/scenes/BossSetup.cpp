#include "scenes/BossSetup.h"

#include <string>

#include "assets/SoundNames.h"
#include "assets/UfoShapes.h"
#include "hazards/BossHealth.h"
#include "hazards/BossShoot.h"
#include "hazards/BulletTrajectory.h"
#include "hazards/Eventor.h"
#include "hazards/MaterialValueMovement.h"
#include "hazards/ObjectBoundaries.h"
#include "hazards/RandomMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/ShapeLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BulletBuilder.h"
#include "scenes/HazardSetup.h"
#include "scenes/SceneKit.h"
#include "services/ObjectPooler.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

namespace {

// Red pellets, and bigger, slower magenta ones; a volley of three every 0.3 s for 1.2 s lives
// at most 3 s, so the pools hold a few sequences.
// Both fly straight out of their muzzle, drawn as the burster's pellet at their own size.
const BulletKind kBossBullets[] = {
    {.templateName = kBossBulletTemplate,
     .type = PoolObjectType::Boss_Bullets,
     .tag = Tags::kHazard,
     .shape = shapes::kBurgerBullet,
     .radius = shapes::kBurgerBulletRadius,
     .lookRadius = shapes::kBurgerBulletRadius,
     .color = Color::Hex(0xff5a4d),
     .bulletSpeed = 6.5f,
     .hideBullet = 3.0f,
     .poolAmount = 48},
    {.templateName = kBossSuperBulletTemplate,
     .type = PoolObjectType::Boss_Super_Bullets,
     .tag = Tags::kHazard,
     .shape = shapes::kBurgerBullet,
     .radius = shapes::kBurgerBulletRadius * 1.6f,
     .lookRadius = shapes::kBurgerBulletRadius,
     .color = Color::Hex(0xff4dd2),
     .bulletSpeed = 4.5f,
     .hideBullet = 4.0f,
     .poolAmount = 24},
};

// The boss: a big hull, 60 hits, 25,000 points before the multiplier.
constexpr float kBossScale = 3.5f;
constexpr int kBossHealth = 60;
constexpr int kBossScore = 25000;
constexpr Color kBossColor = Color::Hex(0xb33a3a);
// The gun: a volley from every muzzle every 0.3 s, four times, then 2.5 s of rest.
constexpr float kGunCooldown = 2.5f;
constexpr float kVolleyInterval = 0.3f;
constexpr int kVolleys = 4;
constexpr float kMoveSpeed = 3;
constexpr BurstSpec kBlast{.count = 90, .speed = 7, .life = 1.2f, .size = 0.3f};
constexpr BurstSpec kSparks{.count = 40, .speed = 10, .life = 0.6f, .size = 0.12f};
// The entry's and the scream's material floats (shown by the boss's look only).
constexpr const char* kDissolve = "_Dissolve";
constexpr const char* kScream = "_Scream";
// Way points in the upper half of the view, and three muzzles fanned downward. They stand apart
// and point away from each other: a boss bullet touching another one goes back to the pool.
constexpr Vector2 kStart{0, 6};
constexpr Vector2 kWayPoints[] = {{-8, 5}, {0, 6}, {8, 5}, {-5, 2.5f}, {5, 2.5f}};
struct Muzzle {
  Vector2 at;
  float angle;
};
constexpr Muzzle kMuzzles[] = {{{-1.4f, -1.6f}, 160}, {{0, -1.9f}, 180}, {{1.4f, -1.6f}, 200}};

}  // namespace

void RegisterBossTemplates(Engine& engine) {
  shapes::RegisterUfoShapes(ShapeLibrary::Of(engine));
  RegisterKinds(engine, kBossBullets,
                [](GameObject& o, const BulletKind& k) { BuildBullet(o, k); });
}

void AddBossPools(Scene& scene, ObjectPooler& pooler) {
  AddPoolGroup(scene, pooler, kBossBulletsPoolGroup, kBossBullets);
}

GameObject& BuildBoss(Scene& scene, Eventor& hazardEventor) {
  shapes::RegisterUfoShapes(ShapeLibrary::Default());
  GameObject& boss = scene.CreateObject("Boss One");
  boss.tag = std::string(Tags::kHazard);
  boss.transform().SetPosition(kStart);
  boss.AddComponent<Rigidbody2D>();
  auto& col = AddTrigger(boss, shapes::kBrutalerHullRadius * kBossScale * kHazardColliderShare);
  GameObject& hull = scene.CreateObject("Hull", &boss.transform());
  hull.transform().SetLocalScale({kBossScale, kBossScale, 1});
  auto& sr = AddSprite(hull, shapes::kBrutalerHull, kBossColor, 10);
  auto look = Material::Create("Boss One");
  sr.sharedMaterial = look;

  auto& gun = boss.AddComponent<BossShoot>();
  gun.type = PoolObjectType::Boss_Bullets;
  gun.burgerCooldown = kGunCooldown;
  gun.burstShoot = kVolleyInterval;
  gun.burstTimes = kVolleys;
  for (const Muzzle& muzzle : kMuzzles) {
    Transform& m = scene.CreateObject("Muzzle", &boss.transform()).transform();
    m.SetLocalPosition(muzzle.at);
    m.SetLocalRotation(muzzle.angle);
    gun.bulletPoints.push_back(&m);
  }
  gun.SetEnabled(false);

  auto& mover = boss.AddComponent<RandomMovement>();
  for (Vector2 p : kWayPoints) {
    Transform& t = scene.CreateObject("Boss Way Point").transform();
    t.SetPosition(p);
    mover.points.push_back(&t);
  }
  mover.moveSpeed = kMoveSpeed;
  mover.mat = look;
  mover.propertyName = kScream;
  mover.hazardEventor = &hazardEventor;
  mover.SetEnabled(false);

  auto& entry = boss.AddComponent<MaterialValueMovement>();
  entry.bossShoot = &gun;
  entry.randomMovement = &mover;
  entry.targetMaterial = look;
  entry.propertyName = kDissolve;

  auto& health = boss.AddComponent<BossHealth>();
  health.boss = Boss::boss_1;
  health.health = kBossHealth;
  health.explosions = {&AddBurstEffect(boss, "Blast", Color::Hex(0xffb347), kBlast),
                       &AddBurstEffect(boss, "Sparks", Color::white(), kSparks)};
  health.col = &col;
  health.sr = &sr;
  health.bossShoot = &gun;
  health.movement = &mover;
  health.bossHealth = &health;
  health.scorePerDestroyed = kBossScore;
  health.destroyedSound = std::string(SoundNames::kBossExplosion);

  boss.SetActive(false);
  return boss;
}

}  // namespace quorvel

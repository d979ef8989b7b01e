#include "scenes/BossSetup.h"

#include <string>
#include <utility>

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
#include "scenes/SceneKit.h"
#include "services/ObjectPooler.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

namespace {

// One boss bullet kind: straight out of its muzzle.
struct BossBulletKind {
  const char* templateName;
  PoolObjectType type;
  float radius;
  Color color;
  float bulletSpeed;
  float hideBullet;
  int poolAmount;
};

// Red pellets, and bigger, slower magenta ones; a volley of three every 0.3 s for 1.2 s lives
// at most 3 s, so the pools hold a few sequences.
const BossBulletKind kBossBullets[] = {
    {kBossBulletTemplate, PoolObjectType::Boss_Bullets, shapes::kBurgerBulletRadius,
     Color::Hex(0xff5a4d), 6.5f, 3.0f, 48},
    {kBossSuperBulletTemplate, PoolObjectType::Boss_Super_Bullets,
     shapes::kBurgerBulletRadius * 1.6f, Color::Hex(0xff4dd2), 4.5f, 4.0f, 24},
};

// The boss: a big hull, 60 hits, 25,000 points before the multiplier.
constexpr float kBossScale = 3.5f;
constexpr int kBossHealth = 60;
constexpr int kBossScore = 25000;
constexpr Color kBossColor = Color::Hex(0xb33a3a);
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

void BuildBossBullet(GameObject& o, const BossBulletKind& k) {
  o.tag = std::string(Tags::kHazard);
  auto& rb = o.AddComponent<Rigidbody2D>();
  auto& col = o.AddComponent<CircleCollider2D>();
  col.SetRadius(k.radius);
  col.SetTrigger(true);
  GameObject& look = o.scene().CreateObject("Look", &o.transform());
  const float scale = k.radius / shapes::kBurgerBulletRadius;
  look.transform().SetLocalScale({scale, scale, 1});
  auto& sr = AddSprite(look, shapes::kBurgerBullet, k.color, 11);
  auto& t = o.AddComponent<BulletTrajectory>();
  t.state = BulletTrajectory::State::NoDirection;
  t.bulletType = k.type;
  t.rb = &rb;
  t.col = &col;
  t.sr = &sr;
  t.bulletSpeed = k.bulletSpeed;
  t.hideBullet = k.hideBullet;
  o.AddComponent<ObjectBoundaries>().fixedView = true;
}

}  // namespace

void RegisterBossTemplates(Engine& engine) {
  shapes::RegisterUfoShapes(ShapeLibrary::Default());
  for (const BossBulletKind& k : kBossBullets)
    engine.RegisterTemplate(k.templateName, [&k](GameObject& o) { BuildBossBullet(o, k); });
}

void AddBossPools(Scene& scene, ObjectPooler& pooler) {
  PoolGroups group{kBossBulletsPoolGroup, {}};
  for (const BossBulletKind& k : kBossBullets) {
    PoolInfo info;
    info.objectName = k.templateName;
    info.type = k.type;
    info.amount = k.poolAmount;
    info.template_ = k.templateName;
    info.container = &scene.CreateObject(std::string(k.templateName) + " Pool").transform();
    group.poolInfo.push_back(std::move(info));
  }
  pooler.poolGroups.push_back(std::move(group));
}

GameObject& BuildBoss(Scene& scene, Eventor& hazardEventor) {
  shapes::RegisterUfoShapes(ShapeLibrary::Default());
  GameObject& boss = scene.CreateObject("Boss One");
  boss.tag = std::string(Tags::kHazard);
  boss.transform().SetPosition(kStart);
  boss.AddComponent<Rigidbody2D>();
  auto& col = boss.AddComponent<CircleCollider2D>();
  col.SetRadius(shapes::kBrutalerHullRadius * kBossScale * 0.85f);
  col.SetTrigger(true);
  GameObject& hull = scene.CreateObject("Hull", &boss.transform());
  hull.transform().SetLocalScale({kBossScale, kBossScale, 1});
  auto& sr = AddSprite(hull, shapes::kBrutalerHull, kBossColor, 10);
  auto look = Material::Create("Boss One");
  sr.sharedMaterial = look;

  auto& gun = boss.AddComponent<BossShoot>();
  gun.type = PoolObjectType::Boss_Bullets;
  gun.burgerCooldown = 2.5f;
  gun.burstShoot = 0.3f;
  gun.burstTimes = 4;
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
  mover.moveSpeed = 3;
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
  health.explosions = {&AddBurstEffect(boss, "Blast", Color::Hex(0xffb347), 90, 7, 1.2f, 0.3f),
                       &AddBurstEffect(boss, "Sparks", Color::white(), 40, 10, 0.6f, 0.12f)};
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

#include "scenes/HazardSetup.h"

#include "scenes/SceneKit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/HazardShapes.h"
#include "assets/SoundBank.h"
#include "assets/SoundNames.h"
#include "hazards/AsteroidHealth.h"
#include "hazards/AsteroidsEventors.h"
#include "hazards/AsteroidsMovement.h"
#include "hazards/AsteroidsSucker.h"
#include "hazards/Emitter.h"
#include "hazards/Eventor.h"
#include "hazards/ObjectBoundaries.h"
#include "hazards/SpecialHazardsEmmiter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/CameraShake.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ObjectPooler.h"
#include "services/SimpleStarRotator.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

namespace {

// The field the camera shows (orthographic size 8.5 at 16:9): about ±15 by ±8.5.
constexpr float kFieldHalfWidth = 15.0f;
constexpr float kFieldHalfHeight = 8.5f;
// The check box covers the view with room to spare, also on screens wider than 16:9.
constexpr float kCheckBoxWidth = 44.0f;
constexpr float kCheckBoxHeight = 20.0f;
constexpr float kTimeBetweenWaves = 3.0f;
constexpr float kFirstSearch = Emitter::kSearchInterval;
// Rocks wait this long after their death for their explosion to play out.
constexpr float kBackToPool = 1.2f;
// A collider is a little smaller than its picture: grazing an outline is forgiven.
constexpr float kColliderShare = 0.85f;

// One rock kind: its look, its toughness, its split and its feel.
struct RockKind {
  const char* templateName;
  PoolObjectType type;
  const char* shape;
  float radius;
  Color color;
  int maximumHealth;
  AsteroidHealth::AsteroidType asteroidType;
  PoolObjectType hazard;  // what it leaves: smaller rocks, or a star
  float spawnMore;
  int scorePerDestroyed;
  float speed, torque;
  float magnitud, roughness;
  bool affectedByParticles;
  int burst;       // explosion particles
  bool coreFlash;  // a white flash under the explosion
  int poolAmount;
};

// The red line splits red → 2 orange → 2 yellow → 1 star each; the hyper shatters into two
// yellows, the ultra into three oranges; the green splits into two blue shards that leave a star
// each. The late, hard kinds shrug off explosion particles.
const RockKind kRocks[] = {
    {kUltraAsteroidsTemplate, PoolObjectType::Ultra_Asteroids, shapes::kUltraAsteroid,
     shapes::kUltraAsteroidRadius, Color::Hex(0x7af7ff), 8, AsteroidHealth::AsteroidType::Ultra,
     PoolObjectType::Orange_Asteroid, 2.5f, 250, 1.6f, 1.5f, 2.5f, 5, false, 48, true, 6},
    {kHyperAsteroidTemplate, PoolObjectType::Hyper_Asteroid, shapes::kHyperAsteroid,
     shapes::kHyperAsteroidRadius, Color::Hex(0xff4cf2), 4, AsteroidHealth::AsteroidType::Hyper,
     PoolObjectType::Yellow_Asteroid, 2, 150, 4.5f, 1.2f, 1.8f, 8, true, 36, true, 8},
    {kRedAsteroidTemplate, PoolObjectType::Red_Asteroid, shapes::kRedAsteroid,
     shapes::kRedAsteroidRadius, Color::Hex(0xff4057), 3, AsteroidHealth::AsteroidType::Red,
     PoolObjectType::Orange_Asteroid, 2, 20, 2.2f, 0.6f, 1.2f, 6, true, 28, true, 10},
    {kOrangeAsteroidTemplate, PoolObjectType::Orange_Asteroid, shapes::kOrangeAsteroid,
     shapes::kOrangeAsteroidRadius, Color::Hex(0xff9a2e), 2, AsteroidHealth::AsteroidType::Smaller,
     PoolObjectType::Yellow_Asteroid, 2, 50, 3.0f, 0.25f, 0.8f, 6, true, 20, false, 32},
    {kYellowAsteroidTemplate, PoolObjectType::Yellow_Asteroid, shapes::kYellowAsteroid,
     shapes::kYellowAsteroidRadius, Color::Hex(0xffe34d), 1, AsteroidHealth::AsteroidType::Smaller,
     PoolObjectType::Yellow_Stars, 1, 100, 3.8f, 0.1f, 0.5f, 8, true, 14, false, 64},
    {kGreenAsteroidsTemplate, PoolObjectType::Green_Asteroids, shapes::kGreenAsteroid,
     shapes::kGreenAsteroidRadius, Color::Hex(0x5cff7a), 3, AsteroidHealth::AsteroidType::Smaller,
     PoolObjectType::Blue_Asteroids, 2, 120, 3.0f, 0.4f, 1.0f, 7, false, 24, false, 10},
    {kBlueAsteroidsTemplate, PoolObjectType::Blue_Asteroids, shapes::kBlueAsteroid,
     shapes::kBlueAsteroidRadius, Color::Hex(0x4a9cff), 1, AsteroidHealth::AsteroidType::Smaller,
     PoolObjectType::Yellow_Stars, 1, 150, 5.0f, 0.1f, 0.5f, 9, false, 14, false, 24},
};

// The special hazard: a blue-white meteor of the boss's rain that crosses the field.
constexpr Color kMeteorColor = Color::Hex(0xa8dcff);
constexpr int kMeteorHits = 2;
constexpr int kMeteorScore = 300;
constexpr float kMeteorSpin = 140;  // degrees per second
constexpr int kMeteorPool = 16;

// The parts every hazard shares: tag, layer, a dynamic body and a trigger circle.
void HazardBody(GameObject& o, float radius, Rigidbody2D*& rb, CircleCollider2D*& col) {
  o.tag = std::string(Tags::kHazard);
  o.layer = kHazardLayer;
  rb = &o.AddComponent<Rigidbody2D>();
  rb->SetAngularDrag(0.02f);
  col = &o.AddComponent<CircleCollider2D>();
  col->SetRadius(radius * kColliderShare);
  col->SetTrigger(true);
}

void BuildRock(GameObject& o, const RockKind& k) {
  Rigidbody2D* rb = nullptr;
  CircleCollider2D* col = nullptr;
  HazardBody(o, k.radius, rb, col);
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = Sprite::Named(k.shape);
  sr.color = k.color;
  sr.sortingOrder = 5;

  auto& health = o.AddComponent<AsteroidHealth>();
  auto& movement = o.AddComponent<AsteroidsMovement>();
  movement.rb = rb;
  movement.speed = k.speed;
  movement.torque = k.torque;
  auto& pull = o.AddComponent<AsteroidsSucker>();
  pull.force = 3.0f;
  pull.increaseBySeconds = 1.5f;
  pull.SetEnabled(false);  // until a black hole switches it on
  o.AddComponent<ObjectBoundaries>().fixedView = true;

  health.maximumHealth = k.maximumHealth;
  health.type = k.type;
  health.sr = &sr;
  health.col = col;
  health.rb = rb;
  health.vfxExplosion =
      &AddBurstEffect(o, "Explosion", k.color, k.burst, 2.0f + 2.5f * k.radius, 0.9f, 0.16f);
  if (k.coreFlash)
    health.coreVfxExplosion = &AddBurstEffect(o, "Core Explosion", Color(1, 1, 1, 0.9f), 10,
                                              1.2f + k.radius, 0.35f, 0.3f);
  health.backToPoolIn = kBackToPool;
  health.asteroidType = k.asteroidType;
  health.asteroidsMovement = &movement;
  health.sucker = &pull;
  health.hazard = k.hazard;
  health.spawnMore = k.spawnMore;
  health.scorePerDestroyed = k.scorePerDestroyed;
  health.magnitud = k.magnitud;
  health.roughness = k.roughness;
  health.affectedByParticles = k.affectedByParticles;
}

void BuildMeteor(GameObject& o) {
  Rigidbody2D* rb = nullptr;
  CircleCollider2D* col = nullptr;
  HazardBody(o, shapes::kRainMeteorRadius, rb, col);
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = Sprite::Named(shapes::kRainMeteor);
  sr.color = kMeteorColor;
  sr.sortingOrder = 6;
  auto& hum = o.AddComponent<AudioSource>();
  hum.SetClip(SoundBank::Get().Find(SoundNames::kSpecialHazardHum));
  hum.SetLoop(true);
  hum.playOnAwake = true;
  auto& flight = o.AddComponent<SpecialHazardsEmmiter>();
  flight.type = PoolObjectType::asteroids_rain;
  auto& spin = o.AddComponent<SimpleStarRotator>();
  spin.rectTransform = &o.transform();
  spin.rotationAngle = kMeteorSpin;

  auto& hits = o.AddComponent<AsteroidsEventors>();
  hits.type = PoolObjectType::asteroids_rain;
  hits.sr = &sr;
  hits.col = col;
  hits.destroyedParticles = {
      &AddBurstEffect(o, "Explosion", kMeteorColor, 30, 5.0f, 0.9f, 0.18f),
      &AddBurstEffect(o, "Core Explosion", Color(1, 1, 1, 0.9f), 12, 2.0f, 0.4f, 0.3f)};
  hits.backToPoolIn = kBackToPool;
  hits.audioSource = &hum;
  hits.specialEmmiter = &flight;
  hits.rotator = &spin;
  hits.scorePerDestroyed = kMeteorScore;
  hits.audioExplosion = std::string(SoundNames::kSpecialHazardExplosion);
  hits.healt = kMeteorHits;
}

// One challenge record: the kind, the amount bounds and their ceilings, and the intervals.
ChallengeSelector Challenge(PoolObjectType type, int minValue, int maxValue, int allowedMin,
                            int allowedMax, int increment, float minRate, float maxRate,
                            float decrement, float floorRate) {
  ChallengeSelector c;
  c.type = type;
  c.currentMinValue = minValue;
  c.currentMaxValue = maxValue;
  c.allowedMinValue = allowedMin;
  c.allowedMaxValue = allowedMax;
  c.maxIncrement = increment;
  c.minSpawnRate = minRate;
  c.maxSpawnRate = maxRate;
  c.maxAllowedDecrement = decrement;
  c.minAllowedSpawnRate = floorRate;
  return c;
}

// The first waves send one or two red rocks slowly; each return of a challenge sends more and
// faster, and by 100,000 points UFOs of every kind, hyper rocks and full red waves come together.
void TuneChallenges(Emitter& e) {
  using T = PoolObjectType;
  e.redAsteroid = Challenge(T::Red_Asteroid, 1, 2, 4, 7, 1, 1.5f, 3.0f, 0.2f, 1.5f);
  e.ufos = Challenge(T::Ufo, 1, 1, 2, 3, 1, 2.5f, 3.0f, 0.2f, 2.0f);
  e.brutaler = Challenge(T::Brutaler, 0, 1, 1, 2, 1, 2.0f, 3.0f, 0.2f, 2.0f);
  e.seeker = Challenge(T::Seeker, 0, 1, 1, 3, 1, 2.0f, 3.0f, 0.2f, 2.0f);
  e.bonusser = Challenge(T::Bonusser, 0, 1, 1, 1, 1, 2.0f, 3.0f, 0.1f, 2.5f);
  e.portaler = Challenge(T::Portaler, 1, 1, 1, 2, 1, 2.0f, 3.0f, 0.2f, 2.0f);
  e.burger = Challenge(T::Burger, 1, 1, 1, 2, 1, 2.0f, 3.0f, 0.2f, 2.0f);
  e.hyperAsteroids = Challenge(T::Hyper_Asteroid, 1, 2, 2, 4, 1, 1.5f, 2.5f, 0.3f, 1.2f);
  e.ultraAsteroids = Challenge(T::Ultra_Asteroids, 1, 1, 2, 3, 1, 2.0f, 3.0f, 0.2f, 2.0f);
  e.greenAsteroids = Challenge(T::Green_Asteroids, 1, 2, 3, 5, 1, 1.0f, 2.0f, 0.3f, 1.0f);
}

Transform& Point(Scene& s, Transform& parent, const std::string& name, Vector2 at) {
  GameObject& p = s.CreateObject(name, &parent);
  // Facing the centre: a UFO's muzzle or a rock's spin start from there.
  p.transform().SetPositionAndRotation(at, math::Atan2Deg(-at.y, -at.x) - 90.0f);
  return p.transform();
}

}  // namespace

void RegisterHazardTemplates(Engine& engine) {
  shapes::RegisterHazardShapes(ShapeLibrary::Default());
  LayerMask::SetLayerName(kHazardLayer, kHazardLayerName);
  for (const RockKind& k : kRocks)
    engine.RegisterTemplate(k.templateName, [&k](GameObject& o) { BuildRock(o, k); });
  engine.RegisterTemplate(kAsteroidsRainTemplate, BuildMeteor);
}

void AddHazardPools(Scene& scene, ObjectPooler& pooler) {
  PoolGroups group;
  group.groupName = "Hazards";
  auto entry = [&](const char* templateName, PoolObjectType type, int amount) {
    PoolInfo info;
    info.objectName = templateName;
    info.type = type;
    info.amount = amount;
    info.template_ = templateName;
    info.container = &scene.CreateObject(std::string(templateName) + " Pool").transform();
    group.poolInfo.push_back(std::move(info));
  };
  for (const RockKind& k : kRocks) entry(k.templateName, k.type, k.poolAmount);
  entry(kAsteroidsRainTemplate, PoolObjectType::asteroids_rain, kMeteorPool);
  pooler.poolGroups.push_back(std::move(group));
}

WaveSpawner BuildWaveSpawner(Scene& s) {
  LayerMask::SetLayerName(kHazardLayer, kHazardLayerName);
  WaveSpawner out;
  GameObject& root = s.CreateObject("Emitter");
  out.root = &root;

  // Twelve points just inside the edge of the view: the corners, the middles of the sides and
  // the quarters of the long sides.
  const float x = kFieldHalfWidth - 1.0f, y = kFieldHalfHeight - 0.7f;
  const Vector2 edge[] = {{-x, y}, {-x * 0.5f, y}, {0, y},  {x * 0.5f, y},   {x, y},   {x, 0},
                          {x, -y}, {x * 0.5f, -y}, {0, -y}, {-x * 0.5f, -y}, {-x, -y}, {-x, 0}};
  int n = 0;
  for (Vector2 at : edge)
    out.spawnPoints.push_back(
        &Point(s, root.transform(), "Spawn Point " + std::to_string(++n), at));

  // The rain comes from beyond the edge and crosses through the centre to the far side: sixteen
  // directions from the centre, each to where it meets a rectangle 2 units outside the view.
  constexpr int kRainPoints = 16;
  const float rx = kFieldHalfWidth + 2.0f, ry = kFieldHalfHeight + 2.0f;
  for (int i = 0; i < kRainPoints; ++i) {
    const float a = 360.0f * static_cast<float>(i) / kRainPoints * kDeg2Rad;
    const float c = std::cos(a), sn = std::sin(a);
    const float reach = std::min(std::fabs(c) > 1e-6f ? rx / std::fabs(c) : rx + ry,
                                 std::fabs(sn) > 1e-6f ? ry / std::fabs(sn) : rx + ry);
    out.rainPoints.push_back(&Point(s, root.transform(), "Rain Point " + std::to_string(i + 1),
                                    {c * reach, sn * reach}));
  }

  // The banner: high in the middle of the screen, faded in and out around each wave number.
  Canvas& canvas = UiFactory::CreateCanvas(s, "Wave Canvas", 5);
  RectTransform& holder = UiFactory::CreateElement(s, "Wave Banner", &canvas.transform());
  holder.Place({0.5f, 1.0f}, {0, -300}, {1000, 220});
  auto& group = holder.gameObject().AddComponent<CanvasGroup>();
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
  Text& banner = UiFactory::CreateText(
      s, "Wave Text", &holder.transform(), {1000, 220},
      std::string(Emitter::kWaveTextBefore) + "1" + std::string(Emitter::kWaveTextAfter), 120);
  banner.color = Color::Hex(0x7df9ff);
  banner.bold = true;
  auto& feed = holder.gameObject().AddComponent<FeedbackPlayer>();
  CanvasGroup* fade = &group;
  auto setAlpha = [fade](float a) { fade->alpha = a; };
  feed.feedbacks = {Feedback::Alpha(setAlpha, 0, 1, 0.3f),
                    Feedback::ScalePunch(holder.transform(), {0.25f, 0.25f, 0}, 0.45f),
                    Feedback::Alpha(setAlpha, 1, 0, 0.6f, 2.1f)};
  out.banner = &banner;
  out.bannerFeed = &feed;

  GameObject& counter = s.CreateObject("Enemy Counter", &root.transform());
  auto& e = root.AddComponent<Emitter>();
  e.timeBtwWaves = kTimeBetweenWaves;
  e.wave = 1;
  e.waveText = &banner;
  e.waveFeed = &feed;
  e.searchCountdown = kFirstSearch;
  e.enemyCounter = &counter.transform();
  e.hazardLayer = LayerMask(1 << kHazardLayer);
  e.xRange = kCheckBoxWidth;
  e.yRange = kCheckBoxHeight;
  // The first wave waits one pause between waves, while its banner shows.
  e.spawnerState = Emitter::SpawnerState::Countdown;
  TuneChallenges(e);
  for (ChallengeSelector* c :
       {&e.redAsteroid, &e.ufos, &e.seeker, &e.portaler, &e.burger, &e.brutaler, &e.bonusser,
        &e.ultraAsteroids, &e.hyperAsteroids, &e.greenAsteroids})
    c->spawnPoints = out.spawnPoints;
  out.emitter = &e;

  auto& rain = s.CreateObject("Eventor").AddComponent<Eventor>();
  rain.blueAsteroids =
      Challenge(PoolObjectType::asteroids_rain, 6, 8, 10, 14, 2, 0.2f, 0.6f, 0.1f, 0.3f);
  rain.blueAsteroids.spawnPoints = out.rainPoints;
  out.eventor = &rain;
  return out;
}

CameraShake& AddCameraShake(GameObject& camera) {
  if (CameraShake* existing = camera.GetComponent<CameraShake>()) return *existing;
  return camera.AddComponent<CameraShake>();
}

}  // namespace quorvel

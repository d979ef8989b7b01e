/*
 * Builds the templates, pools and wave spawner for rocks and the boss's meteors, driven by tables
 * of numbers. RegisterHazardTemplates ties template names to builders, and AddHazardPools makes
 * pool entries under those same names, so both loop over the same two tables. BuildWaveSpawner
 * then creates the spawn points, the wave banner, the Emitter that sends the waves and the Eventor
 * that sends the rain. Challenges and pools are matched by PoolObjectType, so a kind named in the
 * tuning needs a pool of that type. The hazard layer number links the rocks and meteors to the
 * Emitter's mask.
 */
#include "scenes/HazardSetup.h"

#include "scenes/SceneKit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "assets/HazardShapes.h"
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
// The half width above follows from this one: 8.5 * 16 / 9 is about 15.1, rounded to 15. Change
// them together, since the spawn and rain points are computed from both.
constexpr float kFieldHalfHeight = 8.5f;
// The check box covers the view with room to spare, also on screens wider than 16:9.
constexpr float kCheckBoxWidth = 44.0f;
constexpr float kCheckBoxHeight = 20.0f;
constexpr float kTimeBetweenWaves = 3.0f;
// The countdown starts at one full search interval, not at zero.
constexpr float kFirstSearch = Emitter::kSearchInterval;
// Rocks that hurry back into play when a black hole pulls them.
constexpr float kRockPullForce = 3.0f;
constexpr float kRockPullRamp = 1.5f;

// One rock kind: its look, its toughness, its split and its feel.
struct RockKind {
  const char* templateName = "";
  PoolObjectType type = PoolObjectType::Red_Asteroid;
  const char* shape = "";
  float radius = 0;
  Color color = {};
  int maximumHealth = 0;
  // The orange, yellow, green and blue rocks keep this default; the red, hyper and ultra ones name
  // their own type.
  AsteroidHealth::AsteroidType asteroidType = AsteroidHealth::AsteroidType::Smaller;
  PoolObjectType hazard = PoolObjectType::Yellow_Stars;  // what it leaves: smaller rocks, or a star
  float spawnMore = 0;
  // Points add up along a split. A red rock cleared to the last piece gives 20 for itself, 2 * 50
  // for the oranges and 4 * 100 for the yellows, 520 in all before any multiplier.
  int scorePerDestroyed = 0;
  float speed = 0, torque = 0;
  float magnitud = 0, roughness = 0;
  // The ultra, green and blue rocks leave this off.
  bool affectedByParticles = false;
  int explosionParticles = 0;
  bool coreFlash = false;  // a white flash under the explosion
  // Smaller rocks need deeper pools because they arrive in multiples: ten reds split into 20
  // oranges, and those into 40 yellows, while hypers add yellows of their own.
  int poolAmount = 0;
};

// The red line splits red → 2 orange → 2 yellow → 1 star each; the hyper shatters into two
// yellows, the ultra into three oranges; the green splits into two blue shards that leave a star
// each. The late, hard kinds shrug off explosion particles.
const RockKind kRocks[] = {
    {.templateName = kUltraAsteroidsTemplate,
     .type = PoolObjectType::Ultra_Asteroids,
     .shape = shapes::kUltraAsteroid,
     .radius = shapes::kUltraAsteroidRadius,
     .color = Color::Hex(0x7af7ff),
     .maximumHealth = 8,
     .asteroidType = AsteroidHealth::AsteroidType::Ultra,
     .hazard = PoolObjectType::Orange_Asteroid,
     .spawnMore = 2.5f,
     .scorePerDestroyed = 250,
     .speed = 1.6f,
     .torque = 1.5f,
     .magnitud = 2.5f,
     .roughness = 5,
     .explosionParticles = 48,
     .coreFlash = true,
     .poolAmount = 6},
    {.templateName = kHyperAsteroidTemplate,
     .type = PoolObjectType::Hyper_Asteroid,
     .shape = shapes::kHyperAsteroid,
     .radius = shapes::kHyperAsteroidRadius,
     .color = Color::Hex(0xff4cf2),
     .maximumHealth = 4,
     .asteroidType = AsteroidHealth::AsteroidType::Hyper,
     .hazard = PoolObjectType::Yellow_Asteroid,
     .spawnMore = 2,
     .scorePerDestroyed = 150,
     .speed = 4.5f,
     .torque = 1.2f,
     .magnitud = 1.8f,
     .roughness = 8,
     .affectedByParticles = true,
     .explosionParticles = 36,
     .coreFlash = true,
     .poolAmount = 8},
    {.templateName = kRedAsteroidTemplate,
     .type = PoolObjectType::Red_Asteroid,
     .shape = shapes::kRedAsteroid,
     .radius = shapes::kRedAsteroidRadius,
     .color = Color::Hex(0xff4057),
     .maximumHealth = 3,
     .asteroidType = AsteroidHealth::AsteroidType::Red,
     .hazard = PoolObjectType::Orange_Asteroid,
     .spawnMore = 2,
     .scorePerDestroyed = 20,
     .speed = 2.2f,
     .torque = 0.6f,
     .magnitud = 1.2f,
     .roughness = 6,
     .affectedByParticles = true,
     .explosionParticles = 28,
     .coreFlash = true,
     .poolAmount = 10},
    {.templateName = kOrangeAsteroidTemplate,
     .type = PoolObjectType::Orange_Asteroid,
     .shape = shapes::kOrangeAsteroid,
     .radius = shapes::kOrangeAsteroidRadius,
     .color = Color::Hex(0xff9a2e),
     .maximumHealth = 2,
     .hazard = PoolObjectType::Yellow_Asteroid,
     .spawnMore = 2,
     .scorePerDestroyed = 50,
     .speed = 3.0f,
     .torque = 0.25f,
     .magnitud = 0.8f,
     .roughness = 6,
     .affectedByParticles = true,
     .explosionParticles = 20,
     .poolAmount = 32},
    {.templateName = kYellowAsteroidTemplate,
     .type = PoolObjectType::Yellow_Asteroid,
     .shape = shapes::kYellowAsteroid,
     .radius = shapes::kYellowAsteroidRadius,
     .color = Color::Hex(0xffe34d),
     .maximumHealth = 1,
     .hazard = PoolObjectType::Yellow_Stars,
     .spawnMore = 1,
     .scorePerDestroyed = 100,
     .speed = 3.8f,
     .torque = 0.1f,
     .magnitud = 0.5f,
     .roughness = 8,
     .affectedByParticles = true,
     .explosionParticles = 14,
     .poolAmount = 64},
    {.templateName = kGreenAsteroidsTemplate,
     .type = PoolObjectType::Green_Asteroids,
     .shape = shapes::kGreenAsteroid,
     .radius = shapes::kGreenAsteroidRadius,
     .color = Color::Hex(0x5cff7a),
     .maximumHealth = 3,
     .hazard = PoolObjectType::Blue_Asteroids,
     .spawnMore = 2,
     .scorePerDestroyed = 120,
     .speed = 3.0f,
     .torque = 0.4f,
     .magnitud = 1.0f,
     .roughness = 7,
     .explosionParticles = 24,
     .poolAmount = 10},
    {.templateName = kBlueAsteroidsTemplate,
     .type = PoolObjectType::Blue_Asteroids,
     .shape = shapes::kBlueAsteroid,
     .radius = shapes::kBlueAsteroidRadius,
     .color = Color::Hex(0x4a9cff),
     .maximumHealth = 1,
     .hazard = PoolObjectType::Yellow_Stars,
     .spawnMore = 1,
     .scorePerDestroyed = 150,
     .speed = 5.0f,
     .torque = 0.1f,
     .magnitud = 0.5f,
     .roughness = 9,
     .explosionParticles = 14,
     .poolAmount = 24},
};

// The special hazard: a blue-white meteor of the boss's rain that crosses the field.
constexpr Color kMeteorColor = Color::Hex(0xa8dcff);
constexpr int kMeteorHits = 2;
constexpr int kMeteorScore = 300;
constexpr float kMeteorSpin = 140;  // degrees per second
constexpr BurstSpec kMeteorBlast{.count = 30, .speed = 5.0f, .life = 0.9f, .size = 0.18f};
constexpr BurstSpec kMeteorFlash{.count = 12, .speed = 2.0f, .life = 0.4f, .size = 0.3f};

// Declared ahead of its definition because the table below stores its address.
void BuildMeteor(GameObject& o);

// Everything the hazard group pools: the rocks, then the meteor of the boss's rain.
const PooledKind kMeteors[] = {{.templateName = kAsteroidsRainTemplate,
                                .type = PoolObjectType::asteroids_rain,
                                .build = BuildMeteor,
                                .poolAmount = 16}};

// The parts every hazard shares: tag, layer, a dynamic body and a trigger circle.
void HazardBody(GameObject& o, float radius, Rigidbody2D*& rb, CircleCollider2D*& col) {
  o.tag = std::string(Tags::kHazard);
  // The same number goes into the Emitter's layer mask in BuildWaveSpawner, so an object on
  // another layer would fall outside that mask.
  o.layer = kHazardLayer;
  rb = &o.AddComponent<Rigidbody2D>();
  // A small drag lets a rock keep most of its spin for a long time.
  rb->SetAngularDrag(0.02f);
  col = &o.AddComponent<CircleCollider2D>();
  // The trigger takes a fixed share of the shape's radius, the same share the boss uses, so
  // changing that constant affects rocks, meteors and the boss together.
  col->SetRadius(radius * kHazardColliderShare);
  col->SetTrigger(true);
}

// Builds a rock template from its table row. The body, collider and picture are made first, then
// the movement and the pull, because AsteroidHealth is given pointers to all of them and so can
// reach the whole rock when it is hit.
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
  pull.force = kRockPullForce;
  pull.increaseBySeconds = kRockPullRamp;
  pull.SetEnabled(false);  // until a black hole switches it on
  // Keeps the rock in play by wrapping it around the fixed view. The meteor has no such component.
  o.AddComponent<ObjectBoundaries>().fixedView = true;

  health.maximumHealth = k.maximumHealth;
  health.type = k.type;
  health.sr = &sr;
  health.col = col;
  health.rb = rb;
  // Bigger rocks throw their pieces farther.
  health.vfxExplosion = &AddBurstEffect(o, "Explosion", k.color,
                                        {.count = k.explosionParticles,
                                         .speed = 2.0f + 2.5f * k.radius,
                                         .life = 0.9f,
                                         .size = 0.16f});
  // For a radius of 1 the flash flies at 2.2 against 4.5 for the coloured burst and lasts 0.35 s
  // against 0.9 s, so it stays in the middle and is gone first. Kinds without a flash leave
  // coreVfxExplosion as it was.
  if (k.coreFlash)
    health.coreVfxExplosion =
        &AddBurstEffect(o, "Core Explosion", kCoreFlashColor,
                        {.count = 10, .speed = 1.2f + k.radius, .life = 0.35f, .size = 0.3f});
  health.backToPoolIn = kHazardBackToPool;
  health.asteroidType = k.asteroidType;
  health.asteroidsMovement = &movement;
  health.sucker = &pull;
  // This and spawnMore work together: the first says which pool the pieces come from, the second
  // how many are wanted. For a yellow rock that is one star.
  health.hazard = k.hazard;
  health.spawnMore = k.spawnMore;
  health.scorePerDestroyed = k.scorePerDestroyed;
  health.magnitud = k.magnitud;
  health.roughness = k.roughness;
  health.affectedByParticles = k.affectedByParticles;
}

// Builds the rain's meteor. It shares the rocks' body and layer but uses its own flight and hit
// components. There is no ObjectBoundaries: the rain starts outside the view, and wrapping would
// interfere with a flight that crosses the field once.
void BuildMeteor(GameObject& o) {
  Rigidbody2D* rb = nullptr;
  CircleCollider2D* col = nullptr;
  HazardBody(o, shapes::kRainMeteorRadius, rb, col);
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = Sprite::Named(shapes::kRainMeteor);
  sr.color = kMeteorColor;
  // One above the rocks' sorting order of 5, so a meteor passes in front of them.
  sr.sortingOrder = 6;
  auto& hum = o.AddComponent<AudioSource>();
  hum.SetClip(EffectClip(SoundNames::kSpecialHazardHum));
  hum.SetLoop(true);
  // The looping hum belongs to the meteor itself, and the hit component below receives the same
  // AudioSource, so it can act on the sound when the meteor is destroyed.
  hum.playOnAwake = true;
  auto& flight = o.AddComponent<SpecialHazardsEmmiter>();
  // The pool type is set on both the flight and the hit component. The two values must stay equal,
  // or a meteor would be tied to different pools depending on which component handles it.
  flight.type = PoolObjectType::asteroids_rain;
  auto& spin = o.AddComponent<SimpleStarRotator>();
  // The field is called rectTransform but takes the meteor's ordinary transform.
  spin.rectTransform = &o.transform();
  // At 140 degrees per second a full turn takes about 2.6 seconds.
  spin.rotationAngle = kMeteorSpin;

  auto& hits = o.AddComponent<AsteroidsEventors>();
  hits.type = PoolObjectType::asteroids_rain;
  hits.sr = &sr;
  hits.col = col;
  hits.destroyedParticles = {&AddBurstEffect(o, "Explosion", kMeteorColor, kMeteorBlast),
                             &AddBurstEffect(o, "Core Explosion", kCoreFlashColor, kMeteorFlash)};
  hits.backToPoolIn = kHazardBackToPool;
  hits.audioSource = &hum;
  hits.specialEmmiter = &flight;
  hits.rotator = &spin;
  hits.scorePerDestroyed = kMeteorScore;
  hits.audioExplosion = std::string(SoundNames::kSpecialHazardExplosion);
  hits.healt = kMeteorHits;
}

// The first waves send one or two red rocks slowly; each return of a challenge sends more and
// faster, and by 100,000 points UFOs of every kind, hyper rocks and full red waves come together.
void TuneChallenges(Emitter& e) {
  using T = PoolObjectType;
  // Sizes start at 1 to 2 and may reach 4 to 7. With steps of at most 1, the lower bound needs at
  // least three raises and the upper one at least five. Spawn points are not set in any of these
  // entries; BuildWaveSpawner fills them in afterwards.
  e.redAsteroid = {.type = T::Red_Asteroid,
                   .currentMinValue = 1,
                   .currentMaxValue = 2,
                   .allowedMinValue = 4,
                   .allowedMaxValue = 7,
                   .maxIncrement = 1,
                   .minSpawnRate = 1.5f,
                   .maxSpawnRate = 3.0f,
                   .maxAllowedDecrement = 0.2f,
                   .minAllowedSpawnRate = 1.5f};
  e.ufos = {.type = T::Ufo,
            .currentMinValue = 1,
            .currentMaxValue = 1,
            .allowedMinValue = 2,
            .allowedMaxValue = 3,
            .maxIncrement = 1,
            .minSpawnRate = 2.5f,
            .maxSpawnRate = 3.0f,
            .maxAllowedDecrement = 0.2f,
            .minAllowedSpawnRate = 2.0f};
  // Brutaler, seeker and bonusser start with a lower bound of 0, while the other challenges start
  // at 1.
  e.brutaler = {.type = T::Brutaler,
                .currentMinValue = 0,
                .currentMaxValue = 1,
                .allowedMinValue = 1,
                .allowedMaxValue = 2,
                .maxIncrement = 1,
                .minSpawnRate = 2.0f,
                .maxSpawnRate = 3.0f,
                .maxAllowedDecrement = 0.2f,
                .minAllowedSpawnRate = 2.0f};
  e.seeker = {.type = T::Seeker,
              .currentMinValue = 0,
              .currentMaxValue = 1,
              .allowedMinValue = 1,
              .allowedMaxValue = 3,
              .maxIncrement = 1,
              .minSpawnRate = 2.0f,
              .maxSpawnRate = 3.0f,
              .maxAllowedDecrement = 0.2f,
              .minAllowedSpawnRate = 2.0f};
  // The allowed range is 1 to 1, so growth closes the gap between none and one and never leads to
  // two at a time.
  e.bonusser = {.type = T::Bonusser,
                .currentMinValue = 0,
                .currentMaxValue = 1,
                .allowedMinValue = 1,
                .allowedMaxValue = 1,
                .maxIncrement = 1,
                .minSpawnRate = 2.0f,
                .maxSpawnRate = 3.0f,
                .maxAllowedDecrement = 0.1f,
                .minAllowedSpawnRate = 2.5f};
  e.portaler = {.type = T::Portaler,
                .currentMinValue = 1,
                .currentMaxValue = 1,
                .allowedMinValue = 1,
                .allowedMaxValue = 2,
                .maxIncrement = 1,
                .minSpawnRate = 2.0f,
                .maxSpawnRate = 3.0f,
                .maxAllowedDecrement = 0.2f,
                .minAllowedSpawnRate = 2.0f};
  // Tuned with the same numbers as the portaler.
  e.burger = {.type = T::Burger,
              .currentMinValue = 1,
              .currentMaxValue = 1,
              .allowedMinValue = 1,
              .allowedMaxValue = 2,
              .maxIncrement = 1,
              .minSpawnRate = 2.0f,
              .maxSpawnRate = 3.0f,
              .maxAllowedDecrement = 0.2f,
              .minAllowedSpawnRate = 2.0f};
  // The spawn rate's lower value can drop from 1.5 to its floor of 1.2 in a single full step of
  // 0.3. Hyper and green rocks have the largest step of the challenges.
  e.hyperAsteroids = {.type = T::Hyper_Asteroid,
                      .currentMinValue = 1,
                      .currentMaxValue = 2,
                      .allowedMinValue = 2,
                      .allowedMaxValue = 4,
                      .maxIncrement = 1,
                      .minSpawnRate = 1.5f,
                      .maxSpawnRate = 2.5f,
                      .maxAllowedDecrement = 0.3f,
                      .minAllowedSpawnRate = 1.2f};
  e.ultraAsteroids = {.type = T::Ultra_Asteroids,
                      .currentMinValue = 1,
                      .currentMaxValue = 1,
                      .allowedMinValue = 2,
                      .allowedMaxValue = 3,
                      .maxIncrement = 1,
                      .minSpawnRate = 2.0f,
                      .maxSpawnRate = 3.0f,
                      .maxAllowedDecrement = 0.2f,
                      .minAllowedSpawnRate = 2.0f};
  e.greenAsteroids = {.type = T::Green_Asteroids,
                      .currentMinValue = 1,
                      .currentMaxValue = 2,
                      .allowedMinValue = 3,
                      .allowedMaxValue = 5,
                      .maxIncrement = 1,
                      .minSpawnRate = 1.0f,
                      .maxSpawnRate = 2.0f,
                      .maxAllowedDecrement = 0.3f,
                      .minAllowedSpawnRate = 1.0f};
}

// The boss's asteroid rain: big, fast volleys from beyond the edge.
void TuneRain(Eventor& rain) {
  // The meteors use the Eventor's blueAsteroids entry, although their pool type is asteroids_rain.
  // With a step of 2, the size can grow from 6 to 8 up to 10 to 14: two full steps for the lower
  // bound, three for the upper.
  rain.blueAsteroids = {.type = PoolObjectType::asteroids_rain,
                        .currentMinValue = 6,
                        .currentMaxValue = 8,
                        .allowedMinValue = 10,
                        .allowedMaxValue = 14,
                        .maxIncrement = 2,
                        .minSpawnRate = 0.2f,
                        .maxSpawnRate = 0.6f,
                        .maxAllowedDecrement = 0.1f,
                        .minAllowedSpawnRate = 0.3f};
}

// Creates a named marker turned so that its up direction points at the origin. For a point at (0,
// 7.8) the direction to the centre is -90 degrees; taking off another 90 gives -180, which turns
// up into down. The subtraction is needed because an unrotated object's up direction lies at 90
// degrees.
Transform& Point(Scene& s, Transform& parent, const std::string& name, Vector2 at) {
  GameObject& p = s.CreateObject(name, &parent);
  // Facing the centre: a UFO's muzzle or a rock's spin start from there.
  p.transform().SetPositionAndRotation(at, math::Atan2Deg(-at.y, -at.x) - 90.0f);
  return p.transform();
}

}  // namespace

void RegisterHazardTemplates(Engine& engine) {
  // The shapes come first because the builders look their sprites up by name.
  shapes::RegisterHazardShapes(ShapeLibrary::Of(engine));
  LayerMask::SetLayerName(kHazardLayer, kHazardLayerName);
  RegisterKinds(engine, kRocks, BuildRock);
  RegisterKinds(engine, kMeteors, BuildPooledKind);
}

// Appends one group holding an entry per rock kind and one for the meteor. Each entry refers to
// its template by name, so the names must be those registered by RegisterHazardTemplates. Groups
// already in the pooler are kept.
void AddHazardPools(Scene& scene, ObjectPooler& pooler) {
  PoolGroups group{kHazardsPoolGroup, {}};
  for (const RockKind& k : kRocks)
    group.poolInfo.push_back(PoolEntry(scene, k.templateName, k.type, k.poolAmount));
  for (const PooledKind& k : kMeteors)
    group.poolInfo.push_back(PoolEntry(scene, k.templateName, k.type, k.poolAmount));
  pooler.poolGroups.push_back(std::move(group));
}

WaveSpawner BuildWaveSpawner(Scene& s) {
  // Set here as well, so the layer has its name even if the templates were not registered first.
  LayerMask::SetLayerName(kHazardLayer, kHazardLayerName);
  WaveSpawner out;
  GameObject& root = s.CreateObject("Emitter");
  out.root = &root;

  // Twelve points just inside the edge of the view: the corners, the middles of the sides and
  // the quarters of the long sides.
  const float x = kFieldHalfWidth - 1.0f, y = kFieldHalfHeight - 0.7f;
  // With x = 14 and y = 7.8 the points run clockwise from the top left corner, and the quarter
  // points lie at 7 on either side of the middle. They are named from 1 to 12 in this order.
  const Vector2 edge[] = {{-x, y}, {-x * 0.5f, y}, {0, y},  {x * 0.5f, y},   {x, y},   {x, 0},
                          {x, -y}, {x * 0.5f, -y}, {0, -y}, {-x * 0.5f, -y}, {-x, -y}, {-x, 0}};
  int n = 0;
  for (Vector2 at : edge)
    out.spawnPoints.push_back(
        &Point(s, root.transform(), "Spawn Point " + std::to_string(++n), at));

  // The rain comes from beyond the edge and crosses through the centre to the far side: sixteen
  // directions from the centre, each to where it meets a rectangle 2 units outside the view.
  constexpr int kRainPoints = 16;
  // The rectangle reaches 17 to the sides and 10.5 up and down.
  const float rx = kFieldHalfWidth + 2.0f, ry = kFieldHalfHeight + 2.0f;
  for (int i = 0; i < kRainPoints; ++i) {
    // Sixteen points give steps of 22.5 degrees. The cast makes the division a float one, which
    // keeps the fraction.
    const float a = 360.0f * static_cast<float>(i) / kRainPoints * kDeg2Rad;
    const float c = std::cos(a), sn = std::sin(a);
    // Takes the nearer of the distances to the vertical and the horizontal side. At 45 degrees
    // these are 17 / 0.707 = 24.0 and 10.5 / 0.707 = 14.8, so the point lands at (10.5, 10.5).
    // When the ray runs parallel to a side, the division is replaced by rx + ry = 27.5, which is
    // longer than the way to a corner (about 20), so the other distance wins.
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
  // Starts invisible; the feedbacks below raise the alpha when they are played.
  group.alpha = 0;
  group.interactable = false;
  // The banner covers part of the screen even at alpha 0, so it must not catch clicks or touches
  // meant for what lies under it.
  group.blocksRaycasts = false;
  // The number shown at first matches the Emitter's starting wave of 1, and the words around it
  // come from the Emitter's own constants, so the first text reads like the later ones.
  Text& banner = UiFactory::CreateText(
      s, "Wave Text", &holder.transform(), {1000, 220},
      std::string(Emitter::kWaveTextBefore) + "1" + std::string(Emitter::kWaveTextAfter), 120);
  banner.color = Color::Hex(0x7df9ff);
  banner.bold = true;
  auto& feed = holder.gameObject().AddComponent<FeedbackPlayer>();
  // The feedbacks run long after this function has returned, so the lambda copies a pointer to the
  // component and does not refer to a local variable.
  CanvasGroup* fade = &group;
  auto setAlpha = [fade](float a) { fade->alpha = a; };
  // The banner fades in over 0.3 s with a punch in scale, then fades out from 2.1 s to 2.7 s. That
  // fits inside the 3 s pause between waves; a shorter pause would need a shorter sequence.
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
  // A mask holds one bit per layer, so the layer number is shifted into place and not passed as it
  // is.
  e.hazardLayer = LayerMask(1 << kHazardLayer);
  e.xRange = kCheckBoxWidth;
  e.yRange = kCheckBoxHeight;
  // The first wave waits one pause between waves, while its banner shows.
  e.spawnerState = Emitter::SpawnerState::Countdown;
  // Has to run before the loop below. It assigns whole entries, which would wipe out spawn points
  // that had been set earlier.
  TuneChallenges(e);
  for (ChallengeSelector* c :
       {&e.redAsteroid, &e.ufos, &e.seeker, &e.portaler, &e.burger, &e.brutaler, &e.bonusser,
        &e.ultraAsteroids, &e.hyperAsteroids, &e.greenAsteroids})
    c->spawnPoints = out.spawnPoints;
  out.emitter = &e;

  // The Eventor is an object of its own, but its rain points are children of the Emitter's object,
  // so that object must stay in the scene for as long as rain can start.
  auto& rain = s.CreateObject("Eventor").AddComponent<Eventor>();
  // As with the waves, the tuning replaces the whole entry and so comes before the points are
  // filled in.
  TuneRain(rain);
  rain.blueAsteroids.spawnPoints = out.rainPoints;
  // BuildBoss takes an Eventor for its rain, and this is the one tuned for it.
  out.eventor = &rain;
  return out;
}

CameraShake& AddCameraShake(GameObject& camera) {
  // Calling this again for the same camera returns the shake it already has, so two of them never
  // work on one camera through this function.
  if (CameraShake* existing = camera.GetComponent<CameraShake>()) return *existing;
  return camera.AddComponent<CameraShake>();
}

}  // namespace quorvel

/*
 * Builds the pooled objects behind the magnet, seismic charge and singularity, and wires the five
 * power-ups of a scene to the ship and the on-screen controls. One table, kPowerUpKinds, feeds
 * both the template registration and the pool entries. The power-ups themselves are made by
 * BuildPowerUps through AddPowerUp, which keeps each object inactive until WirePowerUp has filled
 * its common fields. BuildShieldBubble has to run before BuildPowerUps, because the shield's
 * effects look up the bubble among the shield object's children.
 */
#include "scenes/PowerUpSetup.h"

#include <string>

#include "assets/GameShapes.h"
#include "assets/Shapes.h"
#include "assets/ShopShapes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "powerups/Charge.h"
#include "powerups/HyperSpace.h"
#include "powerups/Magnet.h"
#include "powerups/MagnetPowerUp.h"
#include "powerups/PowerUpFeedbacks.h"
#include "powerups/SeismicChargeDeploy.h"
#include "powerups/SeismicChargePowerUp.h"
#include "powerups/SeismicFeedback.h"
#include "powerups/ShieldPowerUp.h"
#include "powerups/Singularity.h"
#include "powerups/SingularityPowerUp.h"
#include "powerups/SingularityTrayectory.h"
#include "scenes/HazardSetup.h"
#include "scenes/HudControls.h"
#include "scenes/SceneKit.h"
#include "services/ObjectPooler.h"
#include "services/PoolInfo.h"
#include "services/PoolObjectType.h"
#include "services/Tags.h"

namespace quorvel {

using namespace platform;

namespace {

// White under the colour set's magnet material, which gives the ring its colour.
constexpr Color kMagnetColor{1.0f, 1.0f, 1.0f, 0.9f};
// The ring grows to 18 units in 1.5 s and fades over its last 4.
constexpr float kMagnetRangeSpeed = 12;
constexpr float kMagnetRangeMax = 18;
// The fade covers radii from 14 to 18, which at 12 units a second is the last third of a second.
constexpr float kMagnetFadeRange = 4;
constexpr float kShieldDuration = 5;
// The bubble around the ship (whose collider has a radius of 0.42).
constexpr float kShieldRadius = 0.95f;
constexpr Color kShieldColor = Color::Hex(0x5dffb0);
constexpr int kShieldSortingOrder = 11;  // over the ship
constexpr int kFlashCanvasOrder = 5;     // over the field, under the heads-up display
constexpr float kFlashAlpha = 0.22f;
constexpr float kFlashTime = 0.35f;
constexpr const char* kBubbleName = "Bubble";
constexpr BurstSpec kFiredBurst{.count = 24, .speed = 3, .life = 0.5f, .size = 0.1f};
constexpr BurstSpec kShieldUpSparks{.count = 36, .speed = 5, .life = 0.45f, .size = 0.1f};
constexpr BurstSpec kShieldDownSparks{.count = 24, .speed = 2.5f, .life = 0.6f, .size = 0.08f};

// Only hyperspace starts with charge. Gaining 100 at these rates takes 10 s for hyperspace, 20 s
// for the magnet, 25 s for the shield, about 33 s for the singularity and 40 s for the seismic
// charge.
constexpr MeterSetting kHyperspaceMeter{.name = "Hyperspace", .start = 100, .regen = 10};
constexpr MeterSetting kMagnetMeter{.name = "Magnet", .start = 0, .regen = 5};
constexpr MeterSetting kShieldMeter{.name = "Shield", .start = 0, .regen = 4};
constexpr MeterSetting kSingularityMeter{.name = "Singularity", .start = 0, .regen = 3};
constexpr MeterSetting kSeismicMeter{.name = "Seismic", .start = 0, .regen = 2.5f};

// The seismic charge: a two-second pulse, then a ring that grows to 24 units in 2 s and fades
// over its last 6. Its core meets enemy bullets.
struct SeismicSetting {
  int pool;
  float scale1, scale2, duration;
  float rangeSpeed, rangeMax, fadeRange;
  float coreRadius;  // the trigger that enemy bullets meet, before the charge's own scale
  Color mine, ring;
};
// The ring needs 24 / 12 = 2 s to reach full range and starts to fade at 24 - 6 = 18 units, 1.5 s
// into its growth.
constexpr SeismicSetting kSeismic{.pool = 2,
                                  .scale1 = 1.1f,
                                  .scale2 = 0.2f,
                                  .duration = 1.0f,
                                  .rangeSpeed = 12,
                                  .rangeMax = 24,
                                  .fadeRange = 6,
                                  .coreRadius = 0.5f,
                                  .mine = Color::Hex(0xffb45c),
                                  .ring = Color(1.0f, 0.78f, 0.45f, 0.95f)};

// The singularity: a spark flies 0.7 s at 10 units a second, then a hole opens for 4 s; it
// kills what touches its core and pulls the rocks within 7 units.
struct SingularitySetting {
  int pool;
  float sparkSpeed, sparkFlight;
  float pullRange, duration, killRadius, coreSize;
  Color spark, rim;
};
// At 10 units a second for 0.7 s the spark covers 7 units before the hole opens. The kill zone is
// 1.6 units across, a little less than the core's scale of 1.8. Both the spark's pool and the
// hole's pool take their size from the one pool value.
constexpr SingularitySetting kSingularity{.pool = 2,
                                          .sparkSpeed = 10,
                                          .sparkFlight = 0.7f,
                                          .pullRange = 7,
                                          .duration = 4,
                                          .killRadius = 0.8f,
                                          .coreSize = 1.8f,
                                          .spark = Color::Hex(0xc77dff),
                                          .rim = Color::Hex(0xc77dff)};

// The child takes its name from Magnet::kSpriteChild, so the builder and the component share one
// name. It starts at scale zero, so nothing shows until the ring grows.
void BuildMagnetRing(GameObject& o) {
  GameObject& sprite = o.scene().CreateObject(std::string(Magnet::kSpriteChild), &o.transform());
  sprite.transform().SetLocalScale({0, 0, 0});
  AddSprite(sprite, shapes::kRing, kMagnetColor, 4);
  auto& ring = o.AddComponent<Magnet>();
  ring.rangeSpeed = kMagnetRangeSpeed;
  ring.rangeMax = kMagnetRangeMax;
  ring.fadeRange = kMagnetFadeRange;
}

// A looping swirl of particles around the object, drawn in its own frame.
ParticleSystem& AddSwirl(GameObject& o, Color color, int rate, float radius, float life) {
  auto& p = o.AddComponent<ParticleSystem>();
  p.looping = true;
  // Off by default, so a caller must either set playOnAwake on the returned system or hand it to a
  // component that starts it.
  p.playOnAwake = false;
  p.rateOverTime = static_cast<float>(rate);
  // Room for two seconds of emission. The longest life used here is 0.9 s, so at a rate of 120
  // about 108 particles are alive at most, well under the cap of 240.
  p.maxParticles = rate * 2;
  p.startLifetime = {life * 0.5f, life};
  p.startSpeed = {0.2f, 1.2f};
  p.startSize = {0.06f, 0.18f};
  p.startColor = color;
  p.shapeRadius = radius;
  p.colorOverLifetime = Gradient::Between(Color::white(), Color(1, 1, 1, 0));
  p.sortingOrder = 6;
  return p;
}

// The root carries the body, the trigger and both scripts, while the mine and the ring are
// separate child sprites. SeismicChargeDeploy holds the blast and the mine sprite, so it can run
// the pulse while the Charge component is still disabled.
void BuildSeismicCharge(GameObject& o) {
  const SeismicSetting& k = kSeismic;
  o.tag = std::string(Tags::kSeismicCharge);
  o.AddComponent<Rigidbody2D>();
  auto& core = o.AddComponent<CircleCollider2D>();
  core.SetRadius(k.coreRadius);
  core.SetTrigger(true);
  GameObject& mine = o.scene().CreateObject("Charge Sprite", &o.transform());
  AddSprite(mine, shapes::kSeismicCharge, k.mine, 7);
  GameObject& ring = o.scene().CreateObject(std::string(Charge::kSpriteChild), &o.transform());
  // Zero scale hides the ring while the charge is still pulsing.
  ring.transform().SetLocalScale({0, 0, 0});
  AddSprite(ring, shapes::kSeismicRing, k.ring, 5);
  auto& blast = o.AddComponent<Charge>();
  blast.rangeSpeed = k.rangeSpeed;
  blast.rangeMax = k.rangeMax;
  blast.fadeRange = k.fadeRange;
  blast.primaryCharge = &o.transform();
  blast.SetEnabled(false);  // the pulse switches it on
  auto& deploy = o.AddComponent<SeismicChargeDeploy>();
  deploy.scale1 = k.scale1;
  deploy.scale2 = k.scale2;
  deploy.duration = k.duration;
  deploy.charge = &blast;
  deploy.chargeSprite = &mine.transform();
}

// A body that SingularityTrayectory flies, with the spark sprite and its trail as children, so
// both follow it.
void BuildSingularityIgnite(GameObject& o) {
  const SingularitySetting& k = kSingularity;
  auto& rb = o.AddComponent<Rigidbody2D>();
  GameObject& spark = o.scene().CreateObject("Spark", &o.transform());
  spark.transform().SetLocalScale({0.5f, 0.5f, 1});
  AddSprite(spark, shapes::kSingularitySpark, k.spark, 11);
  GameObject& trail = o.scene().CreateObject("Trail", &o.transform());
  auto& fx = AddSwirl(trail, k.spark, 60, 0.15f, 0.5f);
  fx.playOnAwake = true;
  // In world space the emitted particles stay where they were born and form a trail; in the
  // object's own frame they would travel along with the spark.
  fx.simulationSpace = ParticleSystem::SimulationSpace::World;
  auto& flight = o.AddComponent<SingularityTrayectory>();
  flight.rb = &rb;
  flight.speed = k.sparkSpeed;
  flight.timeBeforeExplode = k.sparkFlight;
}

// Two swirls run here under different control: the one on the root waits for the Singularity
// component, which gets it as blackHoleEffect, while the glow plays on its own as soon as it
// wakes.
void BuildSingularityHole(GameObject& o) {
  const SingularitySetting& k = kSingularity;
  o.AddComponent<Rigidbody2D>();
  auto& effect = AddSwirl(o, k.rim, 120, k.coreSize * 0.9f, 0.9f);
  GameObject& core = o.scene().CreateObject("Core", &o.transform());
  core.transform().SetLocalScale({k.coreSize, k.coreSize, 1});
  AddSprite(core, shapes::kSingularityCore, k.rim, 8);
  GameObject& glow = o.scene().CreateObject("Glow", &o.transform());
  AddSwirl(glow, Color::white(), 40, k.coreSize * 0.5f, 0.6f).playOnAwake = true;
  GameObject& kill = o.scene().CreateObject("Kill Zone", &o.transform());
  // An object has one tag, so the deadly area is a child with its own tag and trigger, separate
  // from the root that holds the pull.
  kill.tag = std::string(Tags::kSingularity);
  auto& col = kill.AddComponent<CircleCollider2D>();
  col.SetRadius(k.killRadius);
  col.SetTrigger(true);
  col.SetEnabled(false);  // on only while the hole is open
  auto& hole = o.AddComponent<Singularity>();
  hole.blackHolePoint = &o.transform();
  hole.range = k.pullRange;
  // A layer mask, not a layer number: layer 3, for example, would give 1 << 3 = 8.
  hole.hazards = 1 << kHazardLayer;
  hole.blackHoleEffect = &effect;
  hole.duration = k.duration;
  hole.col = &col;
}

// The power-ups' pooled objects: the magnet's rings (one out at a time with room for the
// fading ones), the seismic charges, the singularity's sparks and its holes.
// fading ones), the seismic charges, the singularity's sparks and its holes.
const PooledKind kPowerUpKinds[] = {
    {.templateName = kMagnetTemplate,
     .type = PoolObjectType::Magnet,
     .build = BuildMagnetRing,
     .poolAmount = 3},
    {.templateName = kChargeTemplate,
     .type = PoolObjectType::Charge,
     .build = BuildSeismicCharge,
     .poolAmount = kSeismic.pool},
    {.templateName = kSingularityIgniteTemplate,
     .type = PoolObjectType::SingularityIgnite,
     .build = BuildSingularityIgnite,
     .poolAmount = kSingularity.pool},
    {.templateName = kSingularityTemplate,
     .type = PoolObjectType::Singularity,
     .build = BuildSingularityHole,
     .poolAmount = kSingularity.pool},
};

// The shield's screen effects: sparks as it rises and as it falls, and one flash feedback for
// both moments (the bloom), which also punches the bubble on the way up.
void AddShieldEffects(Scene& s, ShieldPowerUp& shield, PowerUpFeedbacks& feedbacks,
                      GameObject& ship) {
  // The shield object is inactive while no shield is up, so the sparks go on the ship, where those
  // for the falling shield can still play.
  shield.shieldOn = {&AddBurstEffect(ship, "Shield Up Sparks", kShieldColor, kShieldUpSparks)};
  shield.shieldOff = {&AddBurstEffect(ship, "Shield Down Sparks", kShieldColor, kShieldDownSparks)};

  Canvas& canvas = UiFactory::CreateCanvas(s, "Screen Flash", kFlashCanvasOrder);
  // Starts with alpha 0, so it is invisible until the bloom plays. The size given here is only a
  // start, since Stretch fits the image to its canvas.
  Image& flash = UiFactory::CreateImage(s, "Shield Flash", &canvas.transform(), {1920, 1080},
                                        Color(kShieldColor.r, kShieldColor.g, kShieldColor.b, 0));
  flash.gameObject().GetComponent<RectTransform>()->Stretch();
  // The image covers the whole screen even while transparent, so as a raycast target it could take
  // touches meant for other controls.
  flash.raycastTarget = false;
  // The callback below outlives this function, so it captures this pointer by value. The image and
  // the player share the canvas, and the image must last as long as the player can run.
  Image* flashImage = &flash;
  auto& bloom = canvas.gameObject().AddComponent<FeedbackPlayer>();
  bloom.feedbacks.push_back(Feedback::Alpha([flashImage](float a) { flashImage->color.a = a; },
                                            kFlashAlpha, 0, kFlashTime));
  // Requires shieldObject to be set. If BuildShieldBubble has not run yet, no child matches and
  // the bloom is left with the flash alone.
  for (Transform* child : shield.shieldObject->transform().children())
    if (child->gameObject().name == kBubbleName)
      bloom.feedbacks.push_back(Feedback::ScalePunch(*child, {0.25f, 0.25f, 0}, kFlashTime));
  feedbacks.shieldBloom = &bloom;
}

}  // namespace

// Fills the fields that all kinds share; those particular to one kind are set by BuildPowerUps
// afterwards. The display pointers are shared with the on-screen button, not copies of its parts.
void WirePowerUp(PowerUp& p, const PowerUpLinks& links, const MeterSetting& m,
                 const PowerUpButton& display) {
  GameObject& o = p.gameObject();
  p.saveManager = links.saveManager;
  p.bar.powerUpAmount = m.start;
  p.bar.powerUpRegenAmount = m.regen;
  p.barToFill = display.meter;
  p.icons = display.icon;
  p.container = display.ring;
  // Each power-up gets its own four materials, named after its meter, such as "Magnet Frame
  // Ready", so changing one power-up's look leaves the others alone.
  p.containerReady = Material::Create(std::string(m.name) + " Frame Ready");
  p.iconReady = Material::Create(std::string(m.name) + " Icon Ready");
  p.containerNotReady = Material::Create(std::string(m.name) + " Frame Spent");
  p.iconNotReady = Material::Create(std::string(m.name) + " Icon Spent");
  p.ps = &AddBurstEffect(o, "Fired", UiFactory::kAccent, kFiredBurst);
  p.hyperspace = links.hyperspace;
  p.health = links.health;
  p.shield = links.shield;
}

// The trigger and the bubble are sized from the same radius, so the edge the player sees matches
// the edge that meets bullets. Both belong to the shield object and are switched on and off with
// it.
void BuildShieldBubble(Scene& s, GameObject& shield) {
  auto& col = shield.AddComponent<CircleCollider2D>();
  col.SetRadius(kShieldRadius);
  col.SetTrigger(true);
  GameObject& bubble = s.CreateObject(kBubbleName, &shield.transform());
  // Scale is a diameter here: a radius of 0.95 gives 1.9 for a sprite one unit wide.
  bubble.transform().SetLocalScale({2 * kShieldRadius, 2 * kShieldRadius, 1});
  AddSprite(bubble, shapes::kShieldBubble, kShieldColor, kShieldSortingOrder);
}

// Uses the same table as AddPowerUpPools, so a new row in kPowerUpKinds reaches both the templates
// and the pool.
void RegisterPowerUpTemplates(Engine& engine) {
  RegisterKinds(engine, kPowerUpKinds, BuildPooledKind);
}

void AddPowerUpPools(Scene& scene, ObjectPooler& pooler) {
  AddPoolGroup(scene, pooler, kPowerUpsPoolGroup, kPowerUpKinds);
}

PowerUps BuildPowerUps(Scene& s, const PowerUpLinks& links) {
  PowerUps r;
  // Made first, so the feedback object exists before any power-up wakes.
  r.feedbacks = &s.CreateObject("Power-Up Feedbacks").AddComponent<PowerUpFeedbacks>();
  r.feedbacks->alphaGroup = links.pauseGroup;

  r.hyperspace = &AddPowerUp<HyperSpace>(s, links, kHyperspaceMeter, links.controls->hyperspace);
  // AddPowerUp has already activated the object when it returns, so this field and the other
  // kind-specific ones below are not yet set while the power-up wakes.
  r.hyperspace->hyper = links.hyperspace;
  r.magnet = &AddPowerUp<MagnetPowerUp>(s, links, kMagnetMeter, links.controls->magnet);
  r.magnet->player = links.rb ? &links.rb->transform() : nullptr;
  r.magnet->rb = links.rb;
  r.shield = &AddPowerUp<ShieldPowerUp>(s, links, kShieldMeter, links.controls->shield);
  r.shield->shieldDuration = kShieldDuration;
  r.shield->shieldObject = links.shield;
  // Comes after shieldObject is assigned, because the effects search that object's children for
  // the bubble.
  if (links.rb) AddShieldEffects(s, *r.shield, *r.feedbacks, links.rb->gameObject());
  r.singularity =
      &AddPowerUp<SingularityPowerUp>(s, links, kSingularityMeter, links.controls->singularity);
  r.singularity->singularitySpawnPoint = links.muzzle;
  r.seismic = &AddPowerUp<SeismicChargePowerUp>(s, links, kSeismicMeter, links.controls->seismic);
  r.seismic->player = links.rb ? &links.rb->transform() : nullptr;
  // Not part of the returned struct, so callers get no pointer to it from here.
  s.CreateObject("Seismic Feedback").AddComponent<SeismicFeedback>();
  return r;
}

}  // namespace quorvel

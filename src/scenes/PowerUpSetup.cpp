#include "scenes/PowerUpSetup.h"

#include <string>

#include "assets/GameShapes.h"
#include "assets/Shapes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "powerups/HyperSpace.h"
#include "powerups/Magnet.h"
#include "powerups/MagnetPowerUp.h"
#include "powerups/PowerUpFeedbacks.h"
#include "powerups/ShieldPowerUp.h"
#include "scenes/HudControls.h"
#include "scenes/SceneKit.h"
#include "services/ObjectPooler.h"
#include "services/PoolInfo.h"
#include "services/PoolObjectType.h"

namespace quorvel {

using namespace platform;

namespace {

constexpr Color kMagnetColor{0.35f, 0.85f, 1.0f, 0.9f};
// The ring grows to 18 units in 1.5 s and fades over its last 4.
constexpr float kMagnetRangeSpeed = 12;
constexpr float kMagnetRangeMax = 18;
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

constexpr MeterSetting kHyperspaceMeter{.name = "Hyperspace", .start = 100, .regen = 10};
constexpr MeterSetting kMagnetMeter{.name = "Magnet", .start = 0, .regen = 5};
constexpr MeterSetting kShieldMeter{.name = "Shield", .start = 0, .regen = 4};

void BuildMagnetRing(GameObject& o) {
  GameObject& sprite = o.scene().CreateObject(std::string(Magnet::kSpriteChild), &o.transform());
  sprite.transform().SetLocalScale({0, 0, 0});
  AddSprite(sprite, shapes::kRing, kMagnetColor, 4);
  auto& ring = o.AddComponent<Magnet>();
  ring.rangeSpeed = kMagnetRangeSpeed;
  ring.rangeMax = kMagnetRangeMax;
  ring.fadeRange = kMagnetFadeRange;
}

// The magnet power-up's rings, one out at a time with room for the fading ones.
const PooledKind kPowerUpKinds[] = {{.templateName = kMagnetTemplate,
                                     .type = PoolObjectType::Magnet,
                                     .build = BuildMagnetRing,
                                     .poolAmount = 3}};

// The shield's screen effects: sparks as it rises and as it falls, and one flash feedback for
// both moments (the bloom), which also punches the bubble on the way up.
void AddShieldEffects(Scene& s, ShieldPowerUp& shield, PowerUpFeedbacks& feedbacks,
                      GameObject& ship) {
  shield.shieldOn = {&AddBurstEffect(ship, "Shield Up Sparks", kShieldColor, kShieldUpSparks)};
  shield.shieldOff = {&AddBurstEffect(ship, "Shield Down Sparks", kShieldColor, kShieldDownSparks)};

  Canvas& canvas = UiFactory::CreateCanvas(s, "Screen Flash", kFlashCanvasOrder);
  Image& flash = UiFactory::CreateImage(s, "Shield Flash", &canvas.transform(), {1920, 1080},
                                        Color(kShieldColor.r, kShieldColor.g, kShieldColor.b, 0));
  flash.gameObject().GetComponent<RectTransform>()->Stretch();
  flash.raycastTarget = false;
  Image* flashImage = &flash;
  auto& bloom = canvas.gameObject().AddComponent<FeedbackPlayer>();
  bloom.feedbacks.push_back(Feedback::Alpha([flashImage](float a) { flashImage->color.a = a; },
                                            kFlashAlpha, 0, kFlashTime));
  for (Transform* child : shield.shieldObject->transform().children())
    if (child->gameObject().name == kBubbleName)
      bloom.feedbacks.push_back(Feedback::ScalePunch(*child, {0.25f, 0.25f, 0}, kFlashTime));
  feedbacks.shieldBloom = &bloom;
}

}  // namespace

void WirePowerUp(PowerUp& p, const PowerUpLinks& links, const MeterSetting& m,
                 const PowerUpButton& display) {
  GameObject& o = p.gameObject();
  p.saveManager = links.saveManager;
  p.bar.powerUpAmount = m.start;
  p.bar.powerUpRegenAmount = m.regen;
  p.barToFill = display.meter;
  p.icons = display.icon;
  p.container = display.ring;
  p.containerReady = Material::Create(std::string(m.name) + " Frame Ready");
  p.iconReady = Material::Create(std::string(m.name) + " Icon Ready");
  p.containerNotReady = Material::Create(std::string(m.name) + " Frame Spent");
  p.iconNotReady = Material::Create(std::string(m.name) + " Icon Spent");
  p.ps = &AddBurstEffect(o, "Fired", UiFactory::kAccent, kFiredBurst);
  p.hyperspace = links.hyperspace;
  p.health = links.health;
  p.shield = links.shield;
}

void BuildShieldBubble(Scene& s, GameObject& shield) {
  auto& col = shield.AddComponent<CircleCollider2D>();
  col.SetRadius(kShieldRadius);
  col.SetTrigger(true);
  GameObject& bubble = s.CreateObject(kBubbleName, &shield.transform());
  bubble.transform().SetLocalScale({2 * kShieldRadius, 2 * kShieldRadius, 1});
  AddSprite(bubble, shapes::kShieldBubble, kShieldColor, kShieldSortingOrder);
}

void RegisterPowerUpTemplates(Engine& engine) {
  RegisterKinds(engine, kPowerUpKinds, BuildPooledKind);
}

void AddPowerUpPools(Scene& scene, ObjectPooler& pooler) {
  AddPoolGroup(scene, pooler, kPowerUpsPoolGroup, kPowerUpKinds);
}

PowerUps BuildPowerUps(Scene& s, const PowerUpLinks& links) {
  PowerUps r;
  r.feedbacks = &s.CreateObject("Power-Up Feedbacks").AddComponent<PowerUpFeedbacks>();
  r.feedbacks->alphaGroup = links.pauseGroup;

  r.hyperspace = &AddPowerUp<HyperSpace>(s, links, kHyperspaceMeter, links.controls->hyperspace);
  r.hyperspace->hyper = links.hyperspace;
  r.magnet = &AddPowerUp<MagnetPowerUp>(s, links, kMagnetMeter, links.controls->magnet);
  r.magnet->player = links.rb ? &links.rb->transform() : nullptr;
  r.magnet->rb = links.rb;
  r.shield = &AddPowerUp<ShieldPowerUp>(s, links, kShieldMeter, links.controls->shield);
  r.shield->shieldDuration = kShieldDuration;
  r.shield->shieldObject = links.shield;
  if (links.rb) AddShieldEffects(s, *r.shield, *r.feedbacks, links.rb->gameObject());
  return r;
}

}  // namespace quorvel

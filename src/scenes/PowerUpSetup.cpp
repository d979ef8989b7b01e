#include "scenes/PowerUpSetup.h"

#include <string>

#include "assets/Shapes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "powerups/HyperSpace.h"
#include "powerups/Magnet.h"
#include "powerups/MagnetPowerUp.h"
#include "powerups/PowerUpFeedbacks.h"
#include "powerups/ShieldPowerUp.h"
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
constexpr BurstSpec kFiredBurst{.count = 24, .speed = 3, .life = 0.5f, .size = 0.1f};

// Meter values: the charge at the start and per second.
struct MeterSetting {
  const char* name;
  float start;
  float regen;
  Vector2 at;  // place on the heads-up display
};
constexpr MeterSetting kHyperspaceMeter{"Hyperspace", 100, 10, {-820, -470}};
constexpr MeterSetting kMagnetMeter{"Magnet", 0, 5, {-700, -470}};
constexpr MeterSetting kShieldMeter{"Shield", 0, 4, {-580, -470}};

void BuildMagnetRing(GameObject& o) {
  GameObject& sprite = o.scene().CreateObject(std::string(Magnet::kSpriteChild), &o.transform());
  sprite.transform().SetLocalScale({0, 0, 0});
  AddSprite(sprite, shapes::kRing, kMagnetColor, 4);
  auto& ring = o.AddComponent<Magnet>();
  ring.rangeSpeed = kMagnetRangeSpeed;
  ring.rangeMax = kMagnetRangeMax;
  ring.fadeRange = kMagnetFadeRange;
}

// The shared wiring of a power-up on a new object, with a frame, an icon and a radial meter.
template <class T>
T& AddPowerUp(Scene& s, const PowerUpLinks& links, const MeterSetting& m) {
  GameObject& o = s.CreateObject(std::string(m.name) + " Power-Up");
  o.SetActive(false);
  T& p = o.AddComponent<T>();
  p.saveManager = links.saveManager;
  p.bar.powerUpAmount = m.start;
  p.bar.powerUpRegenAmount = m.regen;
  Image& frame = UiFactory::CreateImage(s, std::string(m.name) + " Frame", links.hud, {96, 96},
                                        UiFactory::kPanel);
  frame.gameObject().GetComponent<RectTransform>()->anchoredPosition = m.at;
  Image& fill = UiFactory::CreateImage(s, std::string(m.name) + " Meter", &frame.transform(),
                                       {84, 84}, UiFactory::kAccent);
  fill.fillMethod = FillMethod::Radial360;
  Image& icon = UiFactory::CreateImage(s, std::string(m.name) + " Icon", &frame.transform(),
                                       {48, 48}, UiFactory::kTextColor);
  p.barToFill = &fill;
  p.icons = &icon;
  p.container = &frame;
  p.containerReady = Material::Create(std::string(m.name) + " Frame Ready");
  p.iconReady = Material::Create(std::string(m.name) + " Icon Ready");
  p.containerNotReady = Material::Create(std::string(m.name) + " Frame Spent");
  p.iconNotReady = Material::Create(std::string(m.name) + " Icon Spent");
  p.ps = &AddBurstEffect(o, "Fired", UiFactory::kAccent, kFiredBurst);
  p.hyperspace = links.hyperspace;
  p.health = links.health;
  p.shield = links.shield;
  o.SetActive(true);
  return p;
}

// The magnet power-up's rings, one out at a time with room for the fading ones.
const PooledKind kPowerUpKinds[] = {{.templateName = kMagnetTemplate,
                                     .type = PoolObjectType::Magnet,
                                     .build = BuildMagnetRing,
                                     .poolAmount = 3}};

}  // namespace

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

  r.hyperspace = &AddPowerUp<HyperSpace>(s, links, kHyperspaceMeter);
  r.hyperspace->hyper = links.hyperspace;
  r.magnet = &AddPowerUp<MagnetPowerUp>(s, links, kMagnetMeter);
  r.magnet->player = links.rb ? &links.rb->transform() : nullptr;
  r.magnet->rb = links.rb;
  r.shield = &AddPowerUp<ShieldPowerUp>(s, links, kShieldMeter);
  r.shield->shieldDuration = kShieldDuration;
  r.shield->shieldObject = links.shield;
  return r;
}

}  // namespace quorvel

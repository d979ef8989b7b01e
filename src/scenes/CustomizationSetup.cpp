/*
 * Fills a Customizer with six colour sets and with the sprites, images, particles and pool
 * containers they recolour, and prepares the shop's ambiance sliders. BuildCustomization first
 * makes the sets from the palette table, then dresses the ship and its added skins in the blue
 * set, and last gathers the remaining targets. Materials are shared by pointer, so the hull, the
 * bought skins and the control images all wear the same ship material. The object pools must
 * already have their containers when it runs. BuildAmbiance is independent of it and only needs
 * the volume and three existing sliders.
 */
#include "scenes/CustomizationSetup.h"

#include <memory>
#include <string>
#include <utility>

#include "assets/GameShapes.h"
#include "assets/Shapes.h"
#include "assets/ShopShapes.h"
#include "menus/AmbianceManagers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "powerups/PowerUp.h"
#include "powerups/ShieldPowerUp.h"
#include "powerups/SingularityPowerUp.h"
#include "run/PlayerHealth.h"
#include "run/PlayerHyperspace.h"
#include "scenes/SceneKit.h"
#include "services/ObjectPooler.h"
#include "services/PoolInfo.h"
#include "services/PoolObjectType.h"
#include "shop/Customizer.h"
#include "shop/SaveSettingsManager.h"

namespace quorvel {

using namespace platform;

namespace {

// One colour set's palette: the ship and its lights, the muzzle core, the magnet ring, the
// effects (a gradient from `fx` to `fxEnd`), the black hole's own swirl and the shield.
struct ColourSetLook {
  const char* name;
  Color sprite;
  Color core;
  Color magnet;
  Color fx, fxEnd;
  Color father;
  Color shield;
};
// Blue is the game's first look.
constexpr std::array<ColourSetLook, 6> kColourSets{{
    {.name = "Blue",
     .sprite = Color::Hex(0x3cf2ff),
     .core = Color::Hex(0xb4fbff),
     .magnet = Color::Hex(0x5cd8ff),
     .fx = Color::Hex(0x9ff8ff),
     .fxEnd = Color::Hex(0x1f6bff),
     .father = Color::Hex(0x6a5cff),
     .shield = Color::Hex(0x5cc8ff)},
    {.name = "Yellow",
     .sprite = Color::Hex(0xffe45c),
     .core = Color::Hex(0xfff6b8),
     .magnet = Color::Hex(0xffd23c),
     .fx = Color::Hex(0xfff2a0),
     .fxEnd = Color::Hex(0xff8a1f),
     .father = Color::Hex(0xff6a1f),
     .shield = Color::Hex(0xffd84f)},
    {.name = "Green",
     .sprite = Color::Hex(0x5cff8a),
     .core = Color::Hex(0xc8ffd6),
     .magnet = Color::Hex(0x3cff6a),
     .fx = Color::Hex(0xb0ffc4),
     .fxEnd = Color::Hex(0x1fbf5c),
     .father = Color::Hex(0x1fff9f),
     .shield = Color::Hex(0x5cffa8)},
    {.name = "Purple",
     .sprite = Color::Hex(0xc77dff),
     .core = Color::Hex(0xecd0ff),
     .magnet = Color::Hex(0xb05cff),
     .fx = Color::Hex(0xe0b0ff),
     .fxEnd = Color::Hex(0x7a1fff),
     .father = Color::Hex(0xff4fd8),
     .shield = Color::Hex(0xb88aff)},
    {.name = "Red",
     .sprite = Color::Hex(0xff4f6a),
     .core = Color::Hex(0xffc0c8),
     .magnet = Color::Hex(0xff3c4f),
     .fx = Color::Hex(0xffa0a8),
     .fxEnd = Color::Hex(0xbf1f2f),
     .father = Color::Hex(0xff8a1f),
     .shield = Color::Hex(0xff6a7a)},
    {.name = "White",
     .sprite = Color::Hex(0xf2f6ff),
     .core = Color::Hex(0xffffff),
     .magnet = Color::Hex(0xe0e8ff),
     .fx = Color::Hex(0xffffff),
     .fxEnd = Color::Hex(0x9fb0d0),
     .father = Color::Hex(0xd0e0ff),
     .shield = Color::Hex(0xf0f4ff)},
}};

// The three bought skins, in skin order after the default one.
struct SkinSpec {
  const char* name;
  const char* shape;
};
// The twin-wing skin has to stay last, because BuildCustomization takes the last skin in its list
// as the one that gets the exhausts.
constexpr std::array<SkinSpec, 3> kBoughtSkins{{
    {.name = "Galaga Skin", .shape = shapes::kShipGalaga},
    {.name = "Rocket Skin", .shape = shapes::kShipRocket},
    {.name = "Tie Skin", .shape = shapes::kShipTie},
}};
constexpr int kSkinSortingOrder = 10;
// The twin-wing skin's two engine glows.
struct TieExhaust {
  Vector2 left, right;
  int rate;
  float life, size;
};
constexpr TieExhaust kTieExhaust{
    .left = {-0.41f, -0.5f}, .right = {0.41f, -0.5f}, .rate = 30, .life = 0.35f, .size = 0.12f};

// Makes a new material on each call, so two sets never share one and recolouring one set's
// material leaves the others alone.
std::shared_ptr<Material> Tint(const std::string& name, Color c) {
  auto m = Material::Create(name);
  m->SetColor(Material::kColor, c);
  return m;
}

// The first key list runs the colour from one end to the other, the second runs the opacity from 1
// at the start to 0 at the end.
Gradient Fade(Color from, Color to) {
  return Gradient({{from, 0}, {to, 1}}, {{1, 0}, {0, 1}});
}

// Turns a palette row into the materials and gradients the Customizer works with. The shield
// gradient has the same colour at both ends, so just its opacity changes. Both effect gradients
// end in fxEnd and differ in their starting colour.
ColorSet MakeSet(const ColourSetLook& look) {
  const std::string n = look.name;
  return {.spriteColor = look.sprite,
          .materialShip = Tint("Ship " + n, look.sprite),
          .coreVfx = look.core,
          .magnetMaterial = Tint("Magnet " + n, look.magnet),
          .gradient = Fade(look.fx, look.fxEnd),
          .gradientFather = Fade(look.father, look.fxEnd),
          .shieldGrad = Fade(look.shield, look.shield),
          .shieldMat = Tint("Shield " + n, look.shield)};
}

// Finds the parent object of one kind's pooled copies. Entries without a container are passed
// over, and if no entry matches it throws, so a missing pool shows up while the scene is built and
// not at the first colour change.
Transform& PoolContainer(ObjectPooler& pooler, PoolObjectType type) {
  for (PoolGroups& g : pooler.poolGroups)
    for (PoolInfo& info : g.poolInfo)
      if (info.type == type && info.container) return *info.container;
  throw MissingReference("no pool container for a colour set target");
}

// The images of a control or icon and of what it holds, drawn white under the set's material.
void TakeImages(GameObject& o, std::vector<Image*>& out) {
  for (Image* img : o.GetComponentsInChildren<Image>(true)) {
    // The image's own alpha is kept, so a half-transparent control stays half-transparent under
    // the new material.
    img->color = Color(1, 1, 1, img->color.a);
    out.push_back(img);
  }
}

ParticleSystem& AddExhaust(GameObject& skin, const char* name, Vector2 at,
                           const std::shared_ptr<Material>& mat) {
  GameObject& o = skin.scene().CreateObject(name, &skin.transform());
  o.transform().SetLocalPosition({at.x, at.y, 0});
  auto& p = o.AddComponent<ParticleSystem>();
  p.rateOverTime = static_cast<float>(kTieExhaust.rate);
  // At 30 particles a second that live at most 0.35 s, about 11 are alive at once, so this cap is
  // not reached in steady running.
  p.maxParticles = kTieExhaust.rate;
  p.startLifetime = {kTieExhaust.life * 0.5f, kTieExhaust.life};
  p.startSpeed = {0.3f, 1.0f};
  p.startSize = {kTieExhaust.size * 0.5f, kTieExhaust.size};
  p.shape = ParticleSystem::EmitterShape::Cone;
  p.shapeAngle = 15;
  // Particles already emitted stay where they are in the world, so the glow trails behind a moving
  // ship and does not move rigidly with it.
  p.simulationSpace = ParticleSystem::SimulationSpace::World;
  p.colorOverLifetime = Gradient::Between(Color::white(), Color(1, 1, 1, 0));
  p.sharedMaterial = mat;
  // One below the skins' sorting order of 10, which draws the glow beneath the ship.
  p.sortingOrder = 9;
  return p;
}

}  // namespace

// Apart from singularity and shieldPowerUp, which may be null, the single objects and components
// it follows (ship, hull, health, hyperspace, muzzleCore, pooler, shield) must be set, as they are
// used without a check.
Customization BuildCustomization(Scene& s, const ColourTargets& t) {
  Customization r;
  GameObject& holder = s.CreateObject("Customizer");
  auto& c = holder.AddComponent<Customizer>();
  r.customizer = &c;
  // Must list the sets in the order of kColourSets, because the loop below pairs them by index:
  // entry 1 of both is yellow.
  ColorSet* sets[] = {&c.blue, &c.yellow, &c.green, &c.purple, &c.red, &c.white};
  for (std::size_t i = 0; i < kColourSets.size(); ++i) *sets[i] = MakeSet(kColourSets[i]);

  // The ship wears the first set from the start: white pictures under the set's material.
  t.hull->color = Color::white();
  t.hull->sharedMaterial = c.blue.materialShip;
  c.playerSprites.push_back(t.hull);
  // playerSprites and playerSkins grow in step, so an index means the same skin in both lists: 0
  // is the default one, 3 the twin-wing one.
  r.playerSkins.push_back(&t.hull->gameObject());
  c.tieParticleMat = Tint("Tie Exhaust", c.blue.spriteColor);
  for (const SkinSpec& skin : kBoughtSkins) {
    GameObject& o = s.CreateObject(skin.name, &t.ship->transform());
    SpriteRenderer& sr = AddSprite(o, skin.shape, Color::white(), kSkinSortingOrder);
    sr.sharedMaterial = c.blue.materialShip;
    c.playerSprites.push_back(&sr);
    // The health and hyperspace components get the added pictures too, so what they do to their
    // sprite lists covers the bought skins and not just the hull.
    t.health->sprites.push_back(&sr);
    t.hyperspace->sr.push_back(&sr);
    r.playerSkins.push_back(&o);
    o.SetActive(false);
  }
  GameObject& tie = *r.playerSkins.back();
  AddExhaust(tie, "Exhaust Left", kTieExhaust.left, c.tieParticleMat);
  AddExhaust(tie, "Exhaust Right", kTieExhaust.right, c.tieParticleMat);
  // The death flicker reaches whichever set the ship wears.
  for (ColorSet* set : sets) t.health->mats.push_back(set->materialShip);

  c.trust = {t.flame};
  // Created without a colour, unlike the materials made by Tint; the sets carry their core colour
  // as the plain value coreVfx.
  c.coreMaterial = Material::Create("Muzzle Core");
  t.muzzleCore->sharedMaterial = c.coreMaterial;
  c.bulletsHolder = &PoolContainer(*t.pooler, PoolObjectType::Player_Bullets);
  c.magnetHolder = &PoolContainer(*t.pooler, PoolObjectType::Magnet);
  c.singuralityHolder = &PoolContainer(*t.pooler, PoolObjectType::Singularity);
  c.singuralityIgnitionHolder = &PoolContainer(*t.pooler, PoolObjectType::SingularityIgnite);
  for (GameObject* life : t.lives) TakeImages(*life, c.lifesGUI);
  for (GameObject* control : t.controls) TakeImages(*control, c.joysticksGUI);
  // Both image lists must be complete before these two loops, which put the blue set's ship
  // material on the life icons and the controls.
  for (Image* img : c.lifesGUI) img->material = c.blue.materialShip;
  for (Image* img : c.joysticksGUI) img->material = c.blue.materialShip;
  c.scoreColor = t.score;
  c.scoreColorAquired = t.gain;
  c.bonusColor = t.multiplier;
  c.bonusShootImg = t.doubleMeter;
  c.bonusParticles = {t.bonusParticles};
  if (t.singularity && t.singularity->ps) c.singularityIgniteVFX = {t.singularity->ps};
  // The shield's bubble, drawn white under the set's shield material.
  auto* shieldSprite = t.shield->GetComponentInChildren<SpriteRenderer>(true);
  // The picture is required because the Customizer is given it directly; stopping here avoids
  // using a null pointer in the next lines.
  if (!shieldSprite) throw MissingReference("the shield has no picture for the colour sets");
  shieldSprite->color = Color(1, 1, 1, shieldSprite->color.a);
  shieldSprite->sharedMaterial = c.blue.shieldMat;
  c.shieldSprite = shieldSprite;
  if (t.shieldPowerUp) {
    c.shieldUp = t.shieldPowerUp->shieldOn;
    c.shieldDown = t.shieldPowerUp->shieldOff;
  }
  c.hyperSpaceParticles = t.hyperspaceParticles;
  c.explosionParts = {t.explosion};

  // Added last, when the Customizer it is handed already has its sets and targets.
  holder.AddComponent<SaveSettingsManager>().customizer = &c;
  return r;
}

AmbianceManagers& BuildAmbiance(Scene& s, PostProcessVolume& volume,
                                const std::array<Slider*, 3>& sliders) {
  auto& a = s.CreateObject("Ambiance Managers").AddComponent<AmbianceManagers>();
  a.volume = &volume;
  a.bloomSlider = sliders[0];
  a.saturationSlider = sliders[1];
  a.hueSlider = sliders[2];
  AmbianceManagers* m = &a;
  auto install = [](Slider* slider, std::function<void(PointerEventData&)> fn) {
    // An EventTrigger already on the slider is reused, so entries added to it elsewhere remain and
    // the slider does not end up with two.
    auto* trigger = slider->gameObject().GetComponent<EventTrigger>();
    if (!trigger) trigger = &slider->gameObject().AddComponent<EventTrigger>();
    trigger->AddEntry(EventTriggerType::PointerEnter, std::move(fn));
  };
  // Once per slider: the first time the pointer comes over it.
  install(sliders[0], [m, done = false](PointerEventData&) mutable {
    // std::exchange returns the old flag and sets it to true: the first pointer entry sees false
    // and calls Bloom, later ones see true and do nothing. The flag lives in this closure, so the
    // three sliders are counted separately.
    if (!std::exchange(done, true)) m->Bloom(0);
  });
  install(sliders[1], [m, done = false](PointerEventData&) mutable {
    if (!std::exchange(done, true)) m->Saturation(0);
  });
  install(sliders[2], [m, done = false](PointerEventData&) mutable {
    if (!std::exchange(done, true)) m->Hue(0);
  });
  return a;
}

}  // namespace quorvel

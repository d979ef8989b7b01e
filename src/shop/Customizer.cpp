/*
 * Spreads one ColorSet over the ship, its interface and its effects. Start launches a routine that
 * waits kCollectDelay and then has FillLists gather the children of four holders. ApplyRadiance
 * picks a set by number, Apply unpacks it, and CustomizePlayer writes it into the scene's fixed
 * targets and the gathered objects. The gathered lists are a snapshot, so an object added to a
 * holder later is not recoloured through them.
 */
#include "shop/Customizer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quorvel {

using namespace platform;

namespace {

template <class T>
T& Must(T* p, const char* what) {
  // Names the missing target in the error instead of dereferencing null. A throw ends
  // CustomizePlayer at that point: targets already written keep the new look, later ones the old.
  if (!p) throw MissingReference(std::string("colour set target: ") + what);
  return *p;
}

SpriteRenderer& SpriteChild(GameObject& o) {
  Transform* child = o.transform().Find(Customizer::kSpriteChild);
  // A missing child is reported with the object's name, apart from a child that exists but has no
  // renderer.
  if (!child) throw MissingReference(o.name + " has no \"Sprite\" child");
  return Must(child->gameObject().GetComponent<SpriteRenderer>(), "a \"Sprite\" renderer");
}

void Recolour(const std::vector<ParticleSystem*>& systems, const Gradient& g) {
  for (ParticleSystem* ps : systems) Must(ps, "a particle system").colorOverLifetime = g;
}

}  // namespace

void Customizer::Start() {
  StartRoutine(CollectPooled());
}

Routine Customizer::CollectPooled() {
  // The pool makes its copies in its own Start, so the wait lets the holders fill before their
  // children are read.
  co_await Seconds{kCollectDelay};
  FillLists();
}

void Customizer::FillLists() {
  // Appends without clearing; a second call would list the same children again, and recolouring
  // them twice ends in the same look.
  auto collect = [](Transform& holder, std::vector<GameObject*>& list) {
    for (Transform* child : holder.children()) list.push_back(&child->gameObject());
  };
  collect(*bulletsHolder, bulletsList);
  collect(*magnetHolder, magnetList);
  collect(*singuralityHolder, singularityList);
  collect(*singuralityIgnitionHolder, singularityIgnitionList);
}

void Customizer::Apply(const ColorSet& set) {
  // spriteColor goes in twice, first as the thrust colour, which the texts share, then as the
  // bullet colour.
  CustomizePlayer(set.materialShip, set.spriteColor, set.spriteColor, set.coreVfx,
                  set.magnetMaterial, set.gradient, set.gradientFather, set.shieldGrad,
                  set.shieldMat);
}

void Customizer::ApplyRadiance(int radiance) {
  // These numbers are the stored values, so renumbering the cases would give a saved 3 a set other
  // than purple.
  switch (radiance) {
    case 0:
      ApplyBlueSpriteColor();
      return;
    case 1:
      ApplyYellowSpriteColor();
      return;
    case 2:
      ApplyGreenSpriteColor();
      return;
    case 3:
      ApplyPurpleSpriteColor();
      return;
    case 4:
      ApplyRedSpriteColor();
      return;
    case 5:
      ApplyWhiteSpriteColor();
      return;
    default:
      return;
  }
}

void Customizer::CustomizePlayer(const std::shared_ptr<Material>& playerSpriteMat, Color trustColor,
                                 Color playerBulletColor, Color _coreColor,
                                 const std::shared_ptr<Material>& _magnetMat,
                                 const Gradient& _gradients, const Gradient& _gradientsFather,
                                 const Gradient& shieldGrad,
                                 const std::shared_ptr<Material>& shieldMat) {
  for (SpriteRenderer* sr : playerSprites)
    Must(sr, "a ship sprite").sharedMaterial = playerSpriteMat;
  for (SpriteRenderer* sr : trust) Must(sr, "a thrust sprite").color = trustColor;
  for (GameObject* b : bulletsList) SpriteChild(*b).color = playerBulletColor;
  // Changes a property of the shared material object rather than swapping materials, so each user
  // of that object sees the new colour.
  Must(coreMaterial.get(), "the core material").SetColor(Material::kHitEffectColor, _coreColor);
  for (Image* img : lifesGUI) Must(img, "a life icon").material = playerSpriteMat;
  for (Image* img : joysticksGUI) Must(img, "an on-screen control").material = playerSpriteMat;
  Must(tieParticleMat.get(), "the Tie particle material").SetColor(Material::kColor, trustColor);
  scoreColor->color = trustColor;
  scoreColorAquired->color = trustColor;
  bonusColor->color = trustColor;
  bonusShootImg->color = trustColor;
  for (GameObject* m : magnetList) SpriteChild(*m).sharedMaterial = _magnetMat;
  for (GameObject* s : singularityList) {
    for (ParticleSystem* ps : s->GetComponentsInChildren<ParticleSystem>(true))
      ps->colorOverLifetime = _gradients;
    // Comes after the sweep so that the object's own effect ends with _gradientsFather even if the
    // sweep reached it too.
    Must(s->GetComponent<ParticleSystem>(), "the singularity's own effect").colorOverLifetime =
        _gradientsFather;
  }
  // Ignition copies take the one gradient throughout and, unlike the singularities above, need no
  // particle system of their own.
  for (GameObject* s : singularityIgnitionList)
    for (ParticleSystem* ps : s->GetComponentsInChildren<ParticleSystem>(true))
      ps->colorOverLifetime = _gradients;
  Recolour(singularityIgniteVFX, _gradients);
  Recolour(shieldUp, shieldGrad);
  Recolour(shieldDown, shieldGrad);
  Recolour(hyperSpaceParticles, _gradients);
  Recolour(explosionParts, _gradients);
  Recolour(bonusParticles, _gradients);
  shieldSprite->sharedMaterial = shieldMat;
}

}  // namespace quorvel

/*
 * Builds the two background layers, a nebula and the stars above it, and returns their renderers,
 * sprites and materials in one Background. Both nebulas are prepared whatever the opening, which
 * only picks the one shown first, so the holder of the result has the sprite and material of
 * either at hand.
 */
#include "scenes/BackgroundSetup.h"

#include "assets/MenuShapes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/ShapeLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/SceneKit.h"

namespace quorvel {

using namespace platform;

namespace {

// The look of the background: under everything else of the world, which draws from order 0 up.
struct BackgroundLook {
  int nebulaOrder;
  int starsOrder;
  Color nebulaTint;
  Color starsTint;
  float starsAlpha;  // the scene's opacity until the "Stars" setting applies
};
// Both orders are below 0, where the world starts, and -190 draws over -200, so the stars lie on
// top of the nebula.
constexpr BackgroundLook kLook{
    .nebulaOrder = -200,
    .starsOrder = -190,
    .nebulaTint = Color::white(),
    .starsTint = Color(0.85f, 0.92f, 1, 0.9f),
    .starsAlpha = 1.0f,
};

}  // namespace

Background BuildBackground(Scene& s, OpeningNebula opening) {
  // Comes first because the sprites below are looked up by name among the registered shapes.
  shapes::RegisterMenuShapes(ShapeLibrary::Default());
  Background b;
  b.blueNebula = Sprite::Named(shapes::kBlueNebula);
  b.redNebula = Sprite::Named(shapes::kRedNebula);
  b.blueMat = Material::Create("Blue Nebula");
  b.redMat = Material::Create("Red Nebula");
  const bool red = opening == OpeningNebula::Red;
  b.background =
      &AddSprite(s.CreateObject("Background"), red ? shapes::kRedNebula : shapes::kBlueNebula,
                 kLook.nebulaTint, kLook.nebulaOrder);
  // The same flag picks the sprite and the material, so the two match.
  b.background->sharedMaterial = red ? b.redMat : b.blueMat;

  b.starLayer = &AddSprite(s.CreateObject("Star Layer"), shapes::kStarLayer, kLook.starsTint,
                           kLook.starsOrder);
  b.starsMat = Material::Create("Star Layer");
  b.starsMat->SetFloat(Material::kAlpha, kLook.starsAlpha);
  b.starLayer->sharedMaterial = b.starsMat;
  return b;
}

}  // namespace quorvel

#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Gradient.h"

namespace platform {
class GameObject;
class Image;
class Material;
class ParticleSystem;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace platform

namespace quorvel {

// One colour set of the shop: what the ship, its bullets, the interface and the power-up effects
// take when the set is applied.
struct ColorSet {
  platform::Color spriteColor;                         // thrust, bullets, texts
  std::shared_ptr<platform::Material> materialShip;    // ship sprites, lives, controls
  platform::Color coreVfx;                             // the muzzle core's hit colour
  std::shared_ptr<platform::Material> magnetMaterial;  // the magnet ring
  platform::Gradient gradient;                         // power-up and ship effects
  platform::Gradient gradientFather;                   // the black hole's own effect
  platform::Gradient shieldGrad;                       // shield up and down
  std::shared_ptr<platform::Material> shieldMat;       // the shield's sprite
};

// Applies a colour set to the ship and everything that wears its colours, pooled copies of the
// bullets, magnet rings and singularities included (collected shortly after start).
class Customizer : public platform::Component {
 public:
  static constexpr float kCollectDelay = 0.3f;
  static constexpr std::string_view kSpriteChild = "Sprite";

  ColorSet blue, yellow, green, purple, red, white;

  std::vector<platform::SpriteRenderer*> playerSprites;
  std::vector<platform::SpriteRenderer*> trust;
  std::shared_ptr<platform::Material> coreMaterial;
  platform::Ref<platform::Transform> bulletsHolder;
  std::vector<platform::GameObject*> bulletsList;
  platform::Ref<platform::Transform> magnetHolder;
  std::vector<platform::GameObject*> magnetList;
  platform::Ref<platform::Transform> singuralityHolder;
  std::vector<platform::GameObject*> singularityList;
  platform::Ref<platform::Transform> singuralityIgnitionHolder;
  std::vector<platform::GameObject*> singularityIgnitionList;
  std::vector<platform::Image*> lifesGUI;
  std::vector<platform::Image*> joysticksGUI;
  platform::Ref<platform::Text> scoreColor;
  platform::Ref<platform::Text> scoreColorAquired;
  platform::Ref<platform::Text> bonusColor;
  platform::Ref<platform::Image> bonusShootImg;
  std::vector<platform::ParticleSystem*> bonusParticles;
  std::shared_ptr<platform::Material> tieParticleMat;
  std::vector<platform::ParticleSystem*> singularityIgniteVFX;
  platform::Ref<platform::SpriteRenderer> shieldSprite;
  std::vector<platform::ParticleSystem*> shieldUp;
  std::vector<platform::ParticleSystem*> shieldDown;
  std::vector<platform::ParticleSystem*> hyperSpaceParticles;
  std::vector<platform::ParticleSystem*> explosionParts;

  void Awake() override { bulletsList.clear(); }
  void Start() override;

  void ApplyBlueSpriteColor() { Apply(blue); }
  void ApplyYellowSpriteColor() { Apply(yellow); }
  void ApplyGreenSpriteColor() { Apply(green); }
  void ApplyPurpleSpriteColor() { Apply(purple); }
  void ApplyRedSpriteColor() { Apply(red); }
  void ApplyWhiteSpriteColor() { Apply(white); }
  // The set stored under "Radiance": 0 blue … 5 white; any other value applies nothing.
  void ApplyRadiance(int radiance);

  void CustomizePlayer(const std::shared_ptr<platform::Material>& playerSpriteMat,
                       platform::Color trustColor, platform::Color playerBulletColor,
                       platform::Color _coreColor,
                       const std::shared_ptr<platform::Material>& _magnetMat,
                       const platform::Gradient& _gradients,
                       const platform::Gradient& _gradientsFather,
                       const platform::Gradient& shieldGrad,
                       const std::shared_ptr<platform::Material>& shieldMat);
  void FillLists();

 private:
  void Apply(const ColorSet& set);
  platform::Routine CollectPooled();
};

}  // namespace quorvel

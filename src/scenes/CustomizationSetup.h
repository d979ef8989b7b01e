#pragma once

#include <array>
#include <vector>

namespace platform {
class GameObject;
class Image;
class ParticleSystem;
class PostProcessVolume;
class Scene;
class Slider;
class SpriteRenderer;
class Text;
}  // namespace platform

namespace quorvel {

class AmbianceManagers;
class Customizer;
class ObjectPooler;
class PlayerHealth;
class PlayerHyperspace;
class ShieldPowerUp;
class SingularityPowerUp;

// What wears the colour sets: the ship's parts, the pooled objects' containers (through the
// pool), the heads-up display and the power-up effects.
struct ColourTargets {
  platform::GameObject* ship = nullptr;
  platform::SpriteRenderer* hull = nullptr;  // the default skin's picture
  platform::SpriteRenderer* flame = nullptr;
  platform::ParticleSystem* muzzleCore = nullptr;
  PlayerHealth* health = nullptr;
  PlayerHyperspace* hyperspace = nullptr;
  std::vector<platform::ParticleSystem*> hyperspaceParticles;
  platform::ParticleSystem* explosion = nullptr;
  ObjectPooler* pooler = nullptr;
  std::vector<platform::GameObject*> lives;
  std::vector<platform::GameObject*> controls;
  platform::Text* score = nullptr;
  platform::Text* gain = nullptr;
  platform::Text* multiplier = nullptr;
  platform::Image* doubleMeter = nullptr;
  platform::ParticleSystem* bonusParticles = nullptr;
  platform::GameObject* shield = nullptr;
  ShieldPowerUp* shieldPowerUp = nullptr;
  SingularityPowerUp* singularity = nullptr;
};

// What BuildCustomization made.
struct Customization {
  Customizer* customizer = nullptr;
  std::vector<platform::GameObject*> playerSkins;  // default, Galaga, Rocket, Tie
};

// Gives the ship its three bought skins (inactive) beside the default one, and builds the six
// colour sets with the components that apply them (now and, from the stored choice, at load).
Customization BuildCustomization(platform::Scene& scene, const ColourTargets& targets);

// The ambiance settings over the scene's post-processing volume and the shop's three sliders
// ([0] bloom, [1] saturation, [2] hue); each slider's listener is installed when the pointer
// first comes over it.
AmbianceManagers& BuildAmbiance(platform::Scene& scene, platform::PostProcessVolume& volume,
                                const std::array<platform::Slider*, 3>& sliders);

}  // namespace quorvel

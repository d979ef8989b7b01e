#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/Upgrade.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace platform

namespace quorvel {

class Customizer;
class GUIPainter;
class SaveManager;
class UpgradeSelector;

// The shop's one action button: applies the selected item when it is owned, buys it otherwise,
// then plays the item's feedback.
class UpgradeUnlocker : public platform::Component {
 public:
  platform::Ref<SaveManager> saveManager;
  platform::Ref<GUIPainter> guiPainter;
  platform::Ref<Customizer> customizer;
  platform::Ref<UpgradeSelector> selector;
  Upgrade upgrades = Upgrade::Blue;
  platform::Ref<platform::Text> currentStars;

  // A colour bought.
  platform::ParticleSystem* yellowParticleUnlocked = nullptr;
  platform::ParticleSystem* greenParticleUnlocked = nullptr;
  platform::ParticleSystem* purpleParticleUnlocked = nullptr;
  platform::ParticleSystem* redParticleUnlocked = nullptr;
  platform::ParticleSystem* whiteParticleUnlocked = nullptr;
  // A colour applied.
  platform::ParticleSystem* blueApplied = nullptr;
  platform::ParticleSystem* yellowApplied = nullptr;
  platform::ParticleSystem* greenApplied = nullptr;
  platform::ParticleSystem* purpleApplied = nullptr;
  platform::ParticleSystem* redApplied = nullptr;
  platform::ParticleSystem* whiteApplied = nullptr;
  // An ambiance bought.
  platform::ParticleSystem* saturationParticleUnlocked = nullptr;
  platform::ParticleSystem* hueParticleUnlocked = nullptr;
  // A skin bought.
  platform::ParticleSystem* galagaUnlocked = nullptr;
  platform::ParticleSystem* rocketUnlocked = nullptr;
  platform::ParticleSystem* tieUnlocked = nullptr;
  // A power-up bought.
  platform::ParticleSystem* magnetUnlocked = nullptr;
  platform::ParticleSystem* lightSpeedUnlocked = nullptr;
  platform::ParticleSystem* shieldUnlocked = nullptr;
  platform::ParticleSystem* singularityUnlocked = nullptr;
  platform::ParticleSystem* bombUnlocked = nullptr;
  // A skin applied.
  platform::ParticleSystem* defaultApplied = nullptr;
  platform::ParticleSystem* galagaApplied = nullptr;
  platform::ParticleSystem* rocketApplied = nullptr;
  platform::ParticleSystem* tieApplied = nullptr;

  // The ship's skins: [0] default, [1] Galaga, [2] Rocket, [3] Tie.
  std::vector<platform::GameObject*> playerSkins;

  void UnlcokerFunc();
  // Takes the price and sets the item's flag when the stars suffice; true when it went through.
  bool TryToUnlockRadiance(int amount, std::string _unlock);
  void FetchUpgrade(Upgrade upgrade) { upgrades = upgrade; }

 private:
  void ApplySkin(int index, platform::ParticleSystem* fx);
};

}  // namespace quorvel

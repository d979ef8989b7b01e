#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shop/PingPongClass.h"
#include "shop/Upgrade.h"
#include "shop/UpgradesUIConstructor.h"

namespace platform {
class GameObject;
class Image;
class Material;
class Slider;
class Text;
class Typewriter;
}  // namespace platform

namespace quorvel {

class SaveManager;
class UpgradeUnlocker;

// The shop's detail panel: shows the selected item, tells the unlocker which item the action
// button acts on, and puts the button, the price badge and the ambiance sliders into the state
// of the item and of what the player owns. It also pulses the shop's ghost-lit materials.
class UpgradeSelector : public platform::Component {
 public:
  static constexpr std::string_view kApply = "Apply";
  static constexpr std::string_view kObtain = "Obtain";
  static constexpr float kTextEffectDelay = 0.1f;  // real time

  Upgrade selectedUpgrade = Upgrade::Blue;
  platform::Ref<UpgradeUnlocker> upgradeUnlocker;
  platform::Ref<SaveManager> saveManager;
  platform::Ref<platform::Text> upgradeNameUI;
  platform::Ref<platform::Text> upgradeDescriptionUI;
  platform::Ref<platform::Image> upgradeIcon;
  platform::Ref<platform::Typewriter> nameEffect;
  platform::Ref<platform::Typewriter> descriptionEffect;
  platform::Ref<platform::Typewriter> purchaseEffect;
  platform::Ref<platform::GameObject> buttonPurchlock;
  platform::Ref<platform::Text> buttonPurchlockText;
  platform::Ref<platform::GameObject> starsAmount;
  platform::Ref<platform::Text> starsToUnlock;
  // [0] bloom, [1] saturation, [2] hue.
  std::vector<platform::Slider*> ambianceSliders;
  std::vector<std::shared_ptr<platform::Material>> pingPongMats;
  PingPongClass pingPongClass;
  // One record per item, in item order.
  std::vector<UpgradesUIConstructor> upgradesUIConstructor;

  void PickUpgrade(int upgradePick);
  void AddaptiveUI();
  void FetchUpgradeAgain() { AddaptiveUI(); }

  void CheckRadiance(bool _radiance, std::string amount);
  void CheckAmbiance(bool _ambiance, std::string amount, int index);
  void CheckSkins(bool skins, std::string amount);
  void CheckPowers(bool _powers, std::string _amount);

  void Update() override;

 private:
  platform::Routine TextEffectsRoutine();
  void ApplyState();
  void ObtainState(const std::string& amount);
  void ShowSlider(int index);
};

}  // namespace quorvel

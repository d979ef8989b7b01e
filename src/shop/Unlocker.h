#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/Upgrade.h"

namespace quorvel {

class SaveManager;

// An item holder of the shop page that takes part in nothing yet.
class Unlocker : public platform::Component {
 public:
  platform::Ref<SaveManager> saveManager;
  Upgrade upgrades = Upgrade::Blue;

  void FetchUpgrade(Upgrade upgrade) { upgrades = upgrade; }
  void UpgradeSelection() {}
};

}  // namespace quorvel

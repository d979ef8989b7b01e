#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class SwipePageMenu;
class Text;
}  // namespace platform

namespace quorvel {

class UpgradeSelector;

// Follows the main menu's page changes: lights the header of the page being entered, plays
// "Header", and on the shop page (4) opens the shop on its first item.
class SwipeMenuLocators : public platform::Component {
 public:
  static constexpr int kPageCount = 5;
  static constexpr int kShopPage = 4;

  platform::Ref<platform::SwipePageMenu> swipe;
  platform::Color selectedColor = platform::Color::white();
  platform::Color unselectedColor = platform::Color::white();
  std::vector<platform::Text*> headersText;  // pages 1 to 5
  platform::Ref<platform::Button> blueButton;
  platform::Ref<UpgradeSelector> upgradeSelector;

  void Awake() override;

  void SwipeOnOnMenuChanged(int obj);
  void SimulatePointerEnterEvent();
};

}  // namespace quorvel

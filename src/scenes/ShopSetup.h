#pragma once

#include <array>
#include <vector>

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Scene;
class Slider;
class Text;
}  // namespace platform

namespace quorvel {

class Customizer;
class GUIPainter;
class SaveManager;
class SwipeMenuLocators;
class UpgradeSelector;
class UpgradeUnlocker;

// What the shop page is wired to.
struct ShopLinks {
  SaveManager* profile = nullptr;
  Customizer* customizer = nullptr;
  std::vector<platform::GameObject*> playerSkins;  // default, Galaga, Rocket, Tie
  SwipeMenuLocators* locators = nullptr;           // told the shop's panel and Blue button
};

// What BuildShopPage made.
struct ShopPage {
  UpgradeSelector* selector = nullptr;
  UpgradeUnlocker* unlocker = nullptr;
  GUIPainter* painter = nullptr;
  std::array<platform::Button*, 18> items{};  // by item value
  platform::GameObject* actionButton = nullptr;
  // [0] bloom, [1] saturation, [2] hue: the ambiance settings' sliders.
  std::array<platform::Slider*, 3> ambianceSliders{};
  platform::Text* currentStars = nullptr;
};

// Fills page 4 of the menu: the 18 item tiles, the detail panel with its action button, price
// badge and ambiance sliders, the star total and the purchase feedbacks.
ShopPage BuildShopPage(platform::Scene& scene, platform::RectTransform& page,
                       const ShopLinks& links);

}  // namespace quorvel

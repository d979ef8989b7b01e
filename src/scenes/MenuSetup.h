#pragma once

#include <array>
#include <vector>

namespace platform {
class Image;
class RectTransform;
class Scene;
class SwipePageMenu;
class Text;
}  // namespace platform

namespace quorvel {

struct RunScreens;
class SwipeMenuLocators;

// The main menu's five pages, side by side under a header row.
struct MenuPages {
  static constexpr int kCount = 5;
  static constexpr int kPlay = 0;
  static constexpr int kRanks = 1;
  static constexpr int kSettings = 2;
  static constexpr int kShop = 3;
  static constexpr int kAccount = 4;

  platform::SwipePageMenu* swipe = nullptr;
  std::array<platform::RectTransform*, kCount> pages{};
  std::vector<platform::Text*> headers;       // the header labels, in page order
  std::vector<platform::Image*> backgrounds;  // what a drag lands on, in page order
  SwipeMenuLocators* locators = nullptr;      // its shop links are set by the shop page
  platform::Text* starTotal = nullptr;        // page 1's star total, for the star counter
};

// Turns the main menu canvas into the swipe menu: pages for play (the title, PLAY and RESUME,
// the star total), the leaderboard, the settings (CONTROLS), the shop and the account (the save
// and load row). The settings and shop pages are filled by their own builders.
MenuPages BuildMenuPages(platform::Scene& scene, const RunScreens& screens);

}  // namespace quorvel

#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "progress/SaveManager.h"
#include "shop/Upgrade.h"

namespace platform {
class Image;
class Material;
class ParticleSystem;
}  // namespace platform

namespace quorvel {

class GUIPainter;
class UpgradeUnlocker;

// What each shop item is, costs and unlocks; one row per item in item order. The unlocker, the
// detail panel and the icon painter all read this one table.
struct ShopCatalogue {
  enum class Kind { Colour, Ambiance, Skin, PowerUp };

  struct Item {
    Upgrade upgrade;
    Kind kind;
    int price;                   // 0: free, always owned
    std::string_view priceText;  // the price badge's text
    std::string_view key;        // the profile's unlock key
    bool (SaveManager::*owned)() const;
    // The painter's icon and its unlocked material (paid items only).
    platform::Image* GUIPainter::*icon;
    std::shared_ptr<platform::Material> GUIPainter::*unlockedMat;
    // Played after a purchase, and after applying a colour set or a skin.
    platform::ParticleSystem* UpgradeUnlocker::*unlockedFx;
    platform::ParticleSystem* UpgradeUnlocker::*appliedFx;
    std::string_view unlockedSound;
    int radiance;   // the "Radiance" a colour set stores when applied, else -1
    int skinIndex;  // the `playerSkins` entry a skin activates, else -1
  };

  static constexpr std::string_view kPrice50 = "50";
  static constexpr std::string_view kPrice100 = "100";
  static constexpr std::string_view kPrice150 = "150";
  static constexpr std::string_view kPrice200 = "200";

  [[nodiscard]] static std::span<const Item> Items();
  // The row of an item; nullptr for a value outside the enumeration.
  [[nodiscard]] static const Item* Find(int upgrade);
  [[nodiscard]] static bool IsOwned(const Item& item, const SaveManager& profile) {
    return !item.owned || (profile.*item.owned)();
  }
};

}  // namespace quorvel

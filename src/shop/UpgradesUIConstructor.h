#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace platform {
class Image;
class Material;
class Text;
}  // namespace platform

namespace quorvel {

// What the detail panel shows of one shop item: name, icon and description.
struct UpgradesUIConstructor {
  std::string upgradeName;
  platform::Sprite upgradeIconSprite;
  std::string upgradeDescription;
  platform::Color textColor = platform::Color::white();
  std::shared_ptr<platform::Material> iconMaterial;

  void BuildUI(platform::Text& upgradeNameText, platform::Image& upgradeIcon,
               platform::Text& upgradeDescriptionText) const;
};

}  // namespace quorvel

/*
 * Copies one item's record into the panel's widgets. Name and description share one colour, and
 * the icon's material is replaced with its sprite, so the previous item's does not linger.
 */
#include "shop/UpgradesUIConstructor.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quorvel {

void UpgradesUIConstructor::BuildUI(platform::Text& upgradeNameText, platform::Image& upgradeIcon,
                                    platform::Text& upgradeDescriptionText) const {
  upgradeNameText.text = upgradeName;
  upgradeNameText.color = textColor;
  upgradeIcon.sprite = upgradeIconSprite;
  upgradeDescriptionText.text = upgradeDescription;
  upgradeDescriptionText.color = textColor;
  upgradeIcon.material = iconMaterial;
}

}  // namespace quorvel

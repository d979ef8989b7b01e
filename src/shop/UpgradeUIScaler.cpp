/*
 * Writes the stored width and height, 100 each by default, to the rectangle.
 */
#include "shop/UpgradeUIScaler.h"

#include "platform/ui/RectTransform.h"

namespace quorvel {

void UpgradeUIScaler::AdjustSize() {
  rectTransform->SetSize({width, height});
}

}  // namespace quorvel

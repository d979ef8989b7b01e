/*
 * Blanks the option highlights so that a later step lights the chosen ones.
 */
#include "run/ButtonAlpha.h"

#include "platform/ui/Image.h"

namespace quorvel {

void ButtonAlpha::DisableAlphas() {
  for (auto& image : controlType) image->SetAlpha(0);
}

}  // namespace quorvel

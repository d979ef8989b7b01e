/*
 * The toggle is set from the stored preference at start; a change of it goes to the backgrounds'
 * raycast flags and back to the preference.
 */
#include "menus/SwipeDisabler.h"

#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "progress/PreferenceKeys.h"

namespace quorvel {

using namespace platform;

void SwipeDisabler::Start() {
  // Nothing stored counts as on; a value other than 0 or 1 leaves the toggle as it was.
  const int stored = Preferences::GetInt(PreferenceKeys::kSwipe, 1);
  if (stored == 1) swipeToogle->SetIsOn(true);
  if (stored == 0) swipeToogle->SetIsOn(false);
}

void SwipeDisabler::SwiperMenus() {
  const bool on = swipeToogle->isOn();
  SwiperEnabler(on);
  Preferences::SetInt(PreferenceKeys::kSwipe, on ? 1 : 0);
}

void SwipeDisabler::SwiperEnabler(bool setters) {
  for (Image* img : backgrounds) {
    if (!img) throw MissingReference("a page background");
    img->raycastTarget = setters;
  }
}

}  // namespace quorvel

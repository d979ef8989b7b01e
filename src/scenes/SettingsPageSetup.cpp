/*
 * Puts the settings content on a page of the swipe menu and adds what depends on that menu: the
 * toggle that drives SwipeDisabler and the listener binding on entry.
 */
#include "scenes/SettingsPageSetup.h"

#include "menus/SwipeDisabler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SwipePageMenu.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "scenes/MenuSetup.h"

namespace quorvel {

using namespace platform;

SettingsPage BuildSettingsPage(Scene& s, RectTransform& page, const SettingsPageLinks& links) {
  SettingsPage r;
  SettingsContentLinks content = links.content;
  // Replaces whatever button links.content carried, even with null.
  content.controlsButton = links.controlsButton;
  r.content = BuildSettingsContent(s, page.transform(), content);

  Toggle& toggle = *r.content.swipeToggle;
  auto& disabler = toggle.gameObject().AddComponent<SwipeDisabler>();
  disabler.swipeToogle = &toggle;
  if (links.menu) disabler.backgrounds = links.menu->backgrounds;
  toggle.onValueChanged.AddListener([&disabler](bool) { disabler.SwiperMenus(); });
  r.swipe = &disabler;

  // Without a swipe menu nothing binds the listeners here, so the caller has to.
  if (links.menu && links.menu->swipe) {
    // Captured by value since r is a local; copying the pointers is enough.
    const SettingsContent bound = r.content;
    links.menu->swipe->onPageChangeStarted.AddListener([bound](int entered) {
      // The event's page number is one above the MenuPages index, hence the + 1.
      if (entered == MenuPages::kSettings + 1) BindSettingsListeners(bound);
    });
  }
  return r;
}

}  // namespace quorvel

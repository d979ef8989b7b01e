#include "scenes/SettingsPageSetup.h"

#include "menus/SwipeDisabler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "scenes/MenuSetup.h"

namespace quorvel {

using namespace platform;

namespace {

struct SettingsLayout {
  Vector2 controls;
  Vector2 swipeToggle;
  Vector2 swipeToggleSize;
  const char* swipeLabel;
};
constexpr SettingsLayout kSettingsLayout{
    .controls = {0, 220},
    .swipeToggle = {0, 80},
    .swipeToggleSize = {520, 80},
    .swipeLabel = "SWIPE PAGES",
};

}  // namespace

SettingsPage BuildSettingsPage(Scene& s, RectTransform& page, const SettingsPageLinks& links) {
  SettingsPage r;
  const SettingsLayout& L = kSettingsLayout;
  if (GameObject* controls = links.controlsButton) {
    auto* rt = controls->GetComponent<RectTransform>();
    const Vector2 size = rt->sizeDelta;
    controls->transform().SetParent(&page.transform(), false);
    rt->Place({0.5f, 0.5f}, L.controls, size);
  }

  Toggle& toggle = UiFactory::CreateToggle(s, "Swipe Toggle", &page.transform(), L.swipeToggleSize,
                                           L.swipeLabel);
  toggle.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, L.swipeToggle,
                                                           L.swipeToggleSize);
  auto& disabler = toggle.gameObject().AddComponent<SwipeDisabler>();
  disabler.swipeToogle = &toggle;
  if (links.menu) disabler.backgrounds = links.menu->backgrounds;
  toggle.onValueChanged.AddListener([&disabler](bool) { disabler.SwiperMenus(); });
  r.swipe = &disabler;
  return r;
}

}  // namespace quorvel

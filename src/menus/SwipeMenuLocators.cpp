/*
 * Listens to the swipe menu and, at a page change, resets the header colours, plays the sound and
 * lights one header. The shop page also picks an upgrade and replays a pointer-enter on its
 * button.
 */
#include "menus/SwipeMenuLocators.h"

#include "assets/SoundNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/SwipePageMenu.h"
#include "platform/ui/Text.h"
#include "services/AudioAlchemist.h"
#include "shop/Upgrade.h"
#include "shop/UpgradeSelector.h"

namespace quorvel {

using namespace platform;

void SwipeMenuLocators::Awake() {
  const LifeToken life = lifeToken();
  // The listener may outlive this component, so it checks the life token before touching it.
  swipe->onPageChangeStarted.AddListener([this, life](int page) {
    if (life.alive()) SwipeOnOnMenuChanged(page);
  });
}

void SwipeMenuLocators::SwipeOnOnMenuChanged(int obj) {
  for (Text* t : headersText) {
    if (!t) throw MissingReference("a page header text");
    t->color = unselectedColor;
  }
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kHeader);
  // Pages count from 1, so page 4 lights headersText[3]; a number outside 1 to 5 leaves the
  // headers unselected, with the sound already played.
  if (obj < 1 || obj > kPageCount) return;
  Text* header = At(headersText, obj - 1);
  if (!header) throw MissingReference("page header " + std::to_string(obj));
  header->color = selectedColor;
  if (obj == kShopPage) {
    upgradeSelector->PickUpgrade(static_cast<int>(Upgrade::Blue));
    SimulatePointerEnterEvent();
  }
}

void SwipeMenuLocators::SimulatePointerEnterEvent() {
  auto* trigger = blueButton->gameObject().GetComponent<EventTrigger>();
  // Without an EventTrigger on the button the simulated hover is skipped.
  if (!trigger) return;
  for (EventTrigger::Entry& entry : trigger->triggers) {
    if (entry.eventID != EventTriggerType::PointerEnter) continue;
    PointerEventData data(&gameObject().scene().System<EventSystem>());
    entry.callback.Invoke(data);
  }
}

}  // namespace quorvel

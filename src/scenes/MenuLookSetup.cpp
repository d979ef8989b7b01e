/*
 * Builds the moving parts of the menu's look: the background, the opening curtain and camera zoom,
 * the star counter and a hidden line. BuildMenuLook creates the objects, adds the components that
 * animate them and passes on the timings from one constant table. The counter and the hidden line
 * sit on menu pages, so the pages have to exist before it is called; with no pages, those two are
 * left out and the rest is still built. SeekerHolder is a separate lookup into the pool's tables.
 */
#include "scenes/MenuLookSetup.h"

#include "menus/CameraSizeAdjuster.h"
#include "menus/MainMenuManager.h"
#include "menus/SlowAppear.h"
#include "menus/StarsGUIEffect.h"
#include "menus/StarsUpdater.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/MenuSetup.h"
#include "services/ObjectPooler.h"

namespace quorvel {

using namespace platform;

namespace {

struct MenuLookData {
  float curtainFade;
  Color curtain;
  Vector3 starsPunch;
  float starsPunchTime;
  const char* secret;
  Vector2 secretAt;
  Vector2 secretSize;
  float secretAppear;
  Color secretColor;
};
constexpr MenuLookData kLook{
    .curtainFade = 0.6f,
    .curtain = Color(0, 0, 0, 1),
    .starsPunch = {0.25f, 0.25f, 0},
    .starsPunchTime = 0.4f,
    .secret = "THE FIELD WRAPS. SO DO YOU.",
    .secretAt = {0, -320},
    .secretSize = {1200, 60},
    .secretAppear = 0.3f,
    .secretColor = Color(0.75f, 0.9f, 1, 1),
};

}  // namespace

// Walks the groups in order and returns the container of the first Seeker entry; a second one
// would be ignored. Without such an entry the result is nullptr, which callers have to expect.
Transform* SeekerHolder(ObjectPooler& pooler) {
  for (PoolGroups& group : pooler.poolGroups)
    for (PoolInfo& info : group.poolInfo)
      if (info.type == PoolObjectType::Seeker) return info.container.get();
  return nullptr;
}

MenuLook BuildMenuLook(Scene& s, const MenuLookLinks& links) {
  MenuLook look{.background = BuildBackground(s)};

  // The opening: the curtain lifts and the view widens from close up.
  Canvas& curtains = UiFactory::CreateCanvas(s, "Opening Curtain Canvas", 110);
  Image& curtain = UiFactory::CreateImage(s, "Opening Curtain", &curtains.transform(), {1920, 1080},
                                          kLook.curtain);
  // Stretch ties the curtain to its canvas instead of the fixed 1920 x 1080, and with raycasts off
  // it lets clicks through to the menu while it fades.
  curtain.gameObject().GetComponent<RectTransform>()->Stretch();
  curtain.raycastTarget = false;
  auto& opening = s.CreateObject("Main Menu Manager").AddComponent<MainMenuManager>();
  opening.blackBackground = &curtain;
  opening.fadeDuration = kLook.curtainFade;
  s.CreateObject("Camera Size Adjuster").AddComponent<CameraSizeAdjuster>().cameraToAdjust =
      links.camera;

  if (const MenuPages* pages = links.pages) {
    // The play page's star total: written 0.4 s after each showing, punched as it shows.
    if (Text* total = pages->starTotal) {
      GameObject& counter = total->gameObject();
      auto& updater = counter.AddComponent<StarsUpdater>();
      updater.saveManager = links.profile;
      updater.currencyStars = total;
      auto& punch = counter.AddComponent<FeedbackPlayer>();
      // Unscaled time keeps the punch running when game time is stopped, as it can be when the
      // menu is up during a pause.
      punch.useUnscaledTime = true;
      punch.feedbacks.push_back(
          Feedback::ScalePunch(counter.transform(), kLook.starsPunch, kLook.starsPunchTime));
      counter.AddComponent<StarsGUIEffect>().scaleFeedback = &punch;
    }
    RectTransform& play = *pages->pages[MenuPages::kPlay];
    Text& secret = UiFactory::CreateText(s, "Secret Line", &play.transform(), kLook.secretSize,
                                         kLook.secret, 40);
    secret.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, kLook.secretAt,
                                                             kLook.secretSize);
    secret.color = kLook.secretColor;
    auto& appear = secret.gameObject().AddComponent<SlowAppear>();
    appear.tmpText = &secret;
    appear.appearSpeed = kLook.secretAppear;
  }
  // The link or its Button may be missing, and then nothing changes. The button can still be
  // pressed; it is only skipped by focus moves.
  if (links.pauseButton)
    if (auto* pause = links.pauseButton->GetComponent<Button>()) pause->navigable = false;
  return look;
}

}  // namespace quorvel

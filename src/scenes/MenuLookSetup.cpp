#include "scenes/MenuLookSetup.h"

#include <memory>

#include "assets/Shapes.h"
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
#include "scenes/BackgroundSetup.h"
#include "scenes/ControlSettingsSetup.h"
#include "scenes/RunScreens.h"
#include "scenes/SettingsContentSetup.h"
#include "services/ObjectPooler.h"

namespace quorvel {

using namespace platform;

namespace {

struct MenuData {
  float curtainFade;
  Color curtain;
  Vector2 settingsAt;
  Vector2 settingsSize;
  Vector2 starsAt;
  Color starsColor;
  Vector3 starsPunch;
  float starsPunchTime;
  const char* secret;
  Vector2 secretAt;
  float secretAppear;
  Color secretColor;
};
constexpr MenuData kMenu{
    .curtainFade = 0.6f,
    .curtain = Color(0, 0, 0, 1),
    .settingsAt = {0, -400},
    .settingsSize = {420, 96},
    .starsAt = {-60, -60},
    .starsColor = Color::Hex(0xfff27a),
    .starsPunch = {0.25f, 0.25f, 0},
    .starsPunchTime = 0.4f,
    .secret = "THE FIELD WRAPS. SO DO YOU.",
    .secretAt = {0, 110},
    .secretAppear = 0.3f,
    .secretColor = Color(0.75f, 0.9f, 1, 1),
};

Transform* SeekerHolder(ObjectPooler* pooler) {
  if (!pooler) return nullptr;
  for (PoolGroups& group : pooler->poolGroups)
    for (PoolInfo& info : group.poolInfo)
      if (info.type == PoolObjectType::Seeker) return info.container.get();
  return nullptr;
}

// The star total at the menu's top right, punched at each showing.
void StarCounter(Scene& s, Transform& menu, SaveManager* profile) {
  RectTransform& root = UiFactory::CreateElement(s, "Star Counter", &menu, {360, 90});
  root.Place({1, 1}, {kMenu.starsAt.x - 180, kMenu.starsAt.y}, {360, 90});
  Image& icon =
      UiFactory::CreateImage(s, "Star Icon", &root.transform(), {70, 70}, kMenu.starsColor);
  icon.sprite = Sprite::Named(shapes::kStar);
  icon.raycastTarget = false;
  icon.gameObject().GetComponent<RectTransform>()->Place({1, 0.5f}, {-35, 0}, {70, 70});
  Text& total = UiFactory::CreateText(s, "Stars Text", &root.transform(), {260, 80}, "", 56);
  total.gameObject().GetComponent<RectTransform>()->Place({1, 0.5f}, {-160, 0}, {260, 80});
  total.alignment = TextAnchor::MiddleRight;
  total.color = kMenu.starsColor;
  auto& updater = root.gameObject().AddComponent<StarsUpdater>();
  updater.saveManager = profile;
  updater.currencyStars = &total;
  auto& punch = root.gameObject().AddComponent<FeedbackPlayer>();
  punch.useUnscaledTime = true;
  punch.feedbacks.push_back(
      Feedback::ScalePunch(icon.transform(), kMenu.starsPunch, kMenu.starsPunchTime));
  root.gameObject().AddComponent<StarsGUIEffect>().scaleFeedback = &punch;
}

}  // namespace

void BuildMenuLook(Scene& s, const MenuLookLinks& links) {
  shapes::RegisterBasicShapes(ShapeLibrary::Default());
  const Background background = BuildBackground(s);

  // The opening: the curtain lifts and the view widens from close up.
  Canvas& curtains = UiFactory::CreateCanvas(s, "Opening Curtain Canvas", 110);
  Image& curtain = UiFactory::CreateImage(s, "Opening Curtain", &curtains.transform(), {1920, 1080},
                                          kMenu.curtain);
  curtain.gameObject().GetComponent<RectTransform>()->Stretch();
  curtain.raycastTarget = false;
  auto& opening = s.CreateObject("Main Menu Manager").AddComponent<MainMenuManager>();
  opening.blackBackground = &curtain;
  opening.fadeDuration = kMenu.curtainFade;
  s.CreateObject("Camera Size Adjuster").AddComponent<CameraSizeAdjuster>().cameraToAdjust =
      links.camera;

  Transform& menu = links.screens->menu->transform();
  StarCounter(s, menu, links.profile);
  Text& secret = UiFactory::CreateText(s, "Secret Line", &menu, {1200, 60}, kMenu.secret, 40);
  secret.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, kMenu.secretAt,
                                                           {1200, 60});
  secret.color = kMenu.secretColor;
  auto& appear = secret.gameObject().AddComponent<SlowAppear>();
  appear.tmpText = &secret;
  appear.appearSpeed = kMenu.secretAppear;

  SettingsContentLinks contentLinks;
  contentLinks.camera = links.camera;
  contentLinks.seekerHolder = SeekerHolder(links.pooler);
  contentLinks.background = &background;
  contentLinks.controls = links.controls;
  auto page = std::make_shared<SettingsContent>(BuildSettingsContent(s, menu, contentLinks));
  page->root->SetActive(false);
  Button& back = UiFactory::CreateButton(s, "Settings Back Button", &page->root->transform(),
                                         {300, 96}, "BACK");
  back.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {495, -390}, {300, 96});
  GameObject* root = page->root;
  back.onClick.AddListener([root] { root->SetActive(false); });
  if (links.controls) {
    // The controls panel opens over the settings page.
    GameObject* controls = links.controls->panel;
    page->controlsButton->onClick.AddListener(
        [controls] { controls->transform().SetAsLastSibling(); });
  }
  Button& open =
      UiFactory::CreateButton(s, "Settings Button", &menu, kMenu.settingsSize, "SETTINGS");
  open.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, kMenu.settingsAt,
                                                         kMenu.settingsSize);
  open.onClick.AddListener([page] {
    page->root->transform().SetAsLastSibling();
    page->root->SetActive(true);
    BindSettingsListeners(*page);
  });
  if (links.pauseButton)
    if (auto* pause = links.pauseButton->GetComponent<Button>()) pause->navigable = false;
}

}  // namespace quorvel

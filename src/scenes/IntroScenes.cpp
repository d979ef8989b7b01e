/*
 * Assembles the boot and title scenes in code. Each builder makes a camera, a canvas of artwork
 * that starts hidden and an intro component, then hands that component pointers to what it reveals
 * and the timings it uses. Both take most of their looks from the constant blocks at the top and
 * their curtain from one shared helper. The builders themselves show nothing; the artwork waits
 * for the intro components to run.
 */
#include "scenes/IntroScenes.h"

#include <array>

#include "assets/MenuShapes.h"
#include "menus/LogoIntro.h"
#include "menus/QuorvelIntro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/ShapeLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/BackgroundSetup.h"

namespace quorvel {

using namespace platform;

namespace {

// The boot logo: an emblem that fades in and punches, then three words of lettering, one at a
// time, under it. It names no maker: the words describe the game's look.
struct BootData {
  Color curtain;
  float fadeDuration;
  Color emblem;
  float emblemSize;
  Vector2 emblemAt;
  float emblemFadeIn;
  Vector3 emblemPunch;
  float punchTime;
  Color lettering;
  float letteringSize;
  // `words` and `wordsX` are read with one index, so entry i of each belongs together. A fourth
  // word needs both sizes raised and a fourth x; an x left out would be zero and put the word on
  // top of VECTOR.
  std::array<const char*, 3> words;
  std::array<float, 3> wordsX;
  float wordsY;
};
constexpr BootData kBoot{
    .curtain = Color(0, 0, 0, 0),
    .fadeDuration = 0.6f,
    .emblem = Color::Hex(0x3cf2ff),
    .emblemSize = 360,
    .emblemAt = {0, 90},
    .emblemFadeIn = 0.5f,
    .emblemPunch = {0.18f, 0.18f, 0},
    .punchTime = 0.35f,
    .lettering = Color(0.85f, 0.95f, 1, 1),
    .letteringSize = 64,
    .words = {"NEON", "VECTOR", "ARCADE"},
    .wordsX = {-360, 0, 360},
    .wordsY = -200,
};

// The title: the intro's curtain starts black; the title shows when it has lifted.
struct TitleData {
  float cameraSize;
  Color sky;
  float bloom;
  float bounceSpeed;
  Color curtain;
  float fadeRoutine;
  const char* title;
  float titleSize;
  Color titleColor;
  const char* tagline;
  Color taglineColor;
};
constexpr TitleData kTitle{
    .cameraSize = 8.5f,
    .sky = Color(0.008f, 0.008f, 0.03f, 1),
    .bloom = 1.0f,
    .bounceSpeed = 1.0f,
    .curtain = Color(0, 0, 0, 1),
    .fadeRoutine = 0.8f,
    .title = "<bounce>QUORVEL</bounce>",
    .titleSize = 210,
    .titleColor = Color::Hex(0x3cf2ff),
    .tagline = "A NEON FIELD THAT WRAPS",
    .taglineColor = Color(0.8f, 0.9f, 1, 0.85f),
};

// The curtain gets its own canvas at order 100, above the 10 of the artwork canvases, so it covers
// them. The alpha of `color` decides whether the scene opens covered (title, 1) or clear (boot,
// 0).
Image& Curtain(Scene& s, Color color) {
  Canvas& curtains = UiFactory::CreateCanvas(s, "Curtain Canvas", 100);
  Image& curtain =
      UiFactory::CreateImage(s, "Black Background", &curtains.transform(), {1920, 1080}, color);
  curtain.gameObject().GetComponent<RectTransform>()->Stretch();
  // The curtain spans the whole canvas even when transparent, so as a raycast target it would take
  // the pointer from whatever lies beneath.
  curtain.raycastTarget = false;
  return curtain;
}

}  // namespace

void BuildBoot(Scene& s) {
  // Comes first because the emblem's sprite is looked up by name further down.
  shapes::RegisterMenuShapes(ShapeLibrary::Default());
  s.CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = Color(0, 0, 0, 1);
  Canvas& canvas = UiFactory::CreateCanvas(s, "Logo Canvas", 10);
  const Vector2 emblemBox{kBoot.emblemSize, kBoot.emblemSize};
  RectTransform& emblemRt = UiFactory::CreateElement(s, "Emblem", &canvas.transform(), emblemBox);
  emblemRt.Place({0.5f, 0.5f}, kBoot.emblemAt, emblemBox);
  auto& emblem = emblemRt.gameObject().AddComponent<Image>();
  emblem.sprite = Sprite::Named(shapes::kEmblem);
  emblem.preserveAspect = true;
  emblem.color = kBoot.emblem;
  // Must follow the tint: assigning the whole color afterwards would replace this zero alpha and
  // show the emblem before its reveal.
  emblem.SetAlpha(0);

  auto& logo = s.CreateObject("Logo Intro").AddComponent<LogoIntro>();
  auto& reveal = s.CreateObject("Emblem Reveal").AddComponent<FeedbackPlayer>();
  // The callback holds a reference to the emblem's image, so that image must live as long as this
  // player.
  reveal.feedbacks.push_back(
      Feedback::Alpha([&emblem](float a) { emblem.SetAlpha(a); }, 0, 1, kBoot.emblemFadeIn));
  auto& punch = s.CreateObject("Emblem Punch").AddComponent<FeedbackPlayer>();
  punch.feedbacks.push_back(
      Feedback::ScalePunch(emblemRt.transform(), kBoot.emblemPunch, kBoot.punchTime));
  logo.intro = {&reveal, &punch};

  for (std::size_t i = 0; i < kBoot.words.size(); ++i) {
    Text& word =
        UiFactory::CreateText(s, std::string("Lettering ") + kBoot.words[i], &canvas.transform(),
                              {520, 110}, kBoot.words[i], kBoot.letteringSize);
    // The boxes are 520 wide but only 360 apart, so neighbours overlap by 160: NEON's spans -620
    // to -100 and VECTOR's -260 to 260. Longer words or larger lettering may collide.
    word.gameObject().GetComponent<RectTransform>()->Place(
        {0.5f, 0.5f}, {kBoot.wordsX[i], kBoot.wordsY}, {520, 110});
    word.color = kBoot.lettering;
    word.bold = true;
    word.gameObject().SetActive(false);
    logo.text.push_back(&word.gameObject());
  }
  logo.blackBackground = &Curtain(s, kBoot.curtain);
  logo.fadeDuration = kBoot.fadeDuration;
}

void BuildTitle(Scene& s) {
  GameObject& cam = s.CreateObject("Main Camera");
  cam.tag = Camera::kMainCameraTag;
  cam.transform().SetPosition({0, 0, -10});
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = kTitle.cameraSize;
  camera.backgroundColor = kTitle.sky;
  auto& volume = s.CreateObject("Global Volume").AddComponent<PostProcessVolume>();
  volume.profile.bloom->intensity = kTitle.bloom;
  BuildBackground(s, OpeningNebula::Blue);

  Canvas& canvas = UiFactory::CreateCanvas(s, "Title Canvas", 10);
  // Title and tagline share this root so that one SetActive shows or hides both.
  RectTransform& titleRoot = UiFactory::CreateElement(s, "Title", &canvas.transform(), {1600, 420});
  titleRoot.Place({0.5f, 0.5f}, {0, 40}, {1600, 420});
  Text& title = UiFactory::CreateTitle(s, "Title Text", &titleRoot.transform(), {1600, 260},
                                       kTitle.title, kTitle.titleSize, kTitle.titleColor);
  title.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 50}, {1600, 260});
  Text& tagline =
      UiFactory::CreateText(s, "Tagline", &titleRoot.transform(), {1400, 80}, kTitle.tagline, 48);
  // Inside the root the title covers y from -80 to 180 and the tagline from -170 to -90, which
  // leaves a gap of 10.
  tagline.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -130}, {1400, 80});
  tagline.color = kTitle.taglineColor;
  titleRoot.gameObject().SetActive(false);

  auto& intro = s.CreateObject("Quorvel Intro").AddComponent<QuorvelIntro>();
  intro.volume = &volume;
  intro.bounceSpeed = kTitle.bounceSpeed;
  intro.blackBackground = &Curtain(s, kTitle.curtain);
  intro.fadeRoutine = kTitle.fadeRoutine;
  intro.titleText = &titleRoot.gameObject();
}

}  // namespace quorvel

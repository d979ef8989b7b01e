/*
 * Checks the fades that cover or decorate the menus: a pure alpha function, the curtain over the
 * main menu, the timed help overlay and the tooltip groups. A fixture builds the components in the
 * test scene, then a test steps frames and reads the alpha back from the image, canvas group or
 * text. The curtain follows the scaled clock while help and tooltips run on real time, so tests
 * set the time scale to 0 to tell them apart. End values are compared exactly, which requires the
 * fades to clamp rather than stop close to the end.
 */
#include <gtest/gtest.h>

#include "menus/AlphaFade.h"
#include "menus/HelpScript.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuFixture.h"
#include "menus/TooltipManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using menus_test::MenuFixture;
using platform::Color;
using platform::Time;
using quorvel::FadeAlpha;
using quorvel::FadeDirection;

namespace {

TEST(FadeAlphaTest, ClampsAndEndsExactly) {
  // Fading out for 0.5 s of 2 s uses up a quarter, so alpha is 1 - 0.25 = 0.75. A zero or negative
  // duration counts as already finished, giving 1 for In and 0 for Out, and a negative elapsed
  // time counts as the start.
  struct Case {
    FadeDirection dir;
    float elapsed, duration, alpha;
  } cases[] = {
      {FadeDirection::In, 0, 1, 0},     {FadeDirection::In, 0.25f, 1, 0.25f},
      {FadeDirection::In, 1, 1, 1},     {FadeDirection::In, 1.7f, 1, 1},
      {FadeDirection::Out, 0, 2, 1},    {FadeDirection::Out, 0.5f, 2, 0.75f},
      {FadeDirection::Out, 2, 2, 0},    {FadeDirection::Out, 3, 2, 0},
      {FadeDirection::In, 0, 0, 1},     {FadeDirection::Out, 0, 0, 0},
      {FadeDirection::In, 0.1f, -1, 1}, {FadeDirection::Out, 0.1f, -1, 0},
      {FadeDirection::In, -0.5f, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FadeAlpha(c.dir, c.elapsed, c.duration), c.alpha)
        << (c.dir == FadeDirection::In ? "in " : "out ") << c.elapsed << "/" << c.duration;
}

class OverlayTest : public MenuFixture {};

TEST_F(OverlayTest, MenuCurtainIsOpaqueAtCreationAndLiftsOnScaledTime) {
  // The curtain is created with alpha 0, so the 1 read after EndBuild, before a frame has run,
  // must come from the menu component.
  platform::Image& curtain = Curtain(Color(0.02f, 0.03f, 0.04f, 0));
  scene->BeginBuild();
  auto& menu = scene->CreateObject("Menu Manager").AddComponent<quorvel::MainMenuManager>();
  menu.blackBackground = &curtain;
  menu.fadeDuration = 1.0f;
  scene->EndBuild();
  EXPECT_EQ(curtain.color.a, 1.0f);
  Time::SetTimeScale(0);
  StepSeconds(2);
  EXPECT_EQ(curtain.color.a, 1.0f) << "stands still while paused";
  Time::SetTimeScale(1);
  StepSeconds(0.5);
  EXPECT_NEAR(curtain.color.a, 0.5f, 0.05f);
  // The two spare frames carry the sum of the steps past the full second, so rounding in the frame
  // times cannot leave a remainder of alpha.
  StepSeconds(0.5 + 2 * kFrame);
  EXPECT_EQ(curtain.color.a, 0.0f);
  // The colour channels must survive, since the fade may write alpha alone.
  EXPECT_EQ(curtain.color.r, 0.02f);
  EXPECT_EQ(curtain.color.b, 0.04f);
}

class HelpTest : public MenuFixture {
 public:
  // Builds the help button, the overlay and the script that links them. The fields are assigned
  // before EndBuild, so the script has them when it first hides the overlay. The button and group
  // pointers are null until this has run.
  quorvel::HelpScript& Build(float fade) {
    scene->BeginBuild();
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Menu");
    button =
        &platform::UiFactory::CreateButton(*scene, "Help", &canvas.transform(), {100, 100}, "?");
    platform::GameObject& overlay =
        platform::UiFactory::CreateElement(*scene, "Touch Help", &canvas.transform()).gameObject();
    group = &overlay.AddComponent<platform::CanvasGroup>();
    // Neither 0 nor 1, so a later 0 proves that the overlay was hidden by the script. The
    // interactable flag is turned off for the same kind of check: it must still be off at the end.
    group->alpha = 0.6f;
    group->interactable = false;
    auto& help = scene->CreateObject("Help Script").AddComponent<quorvel::HelpScript>();
    help.helpButton = button;
    help.touchHelpGroup = group;
    help.fadeDuration = fade;
    scene->EndBuild();
    return help;
  }
  platform::Button* button = nullptr;
  platform::CanvasGroup* group = nullptr;
};

// With a 0.5 s fade the overlay is fully shown at 0.5 s, holds until 2.5 s and is gone at 3 s. The
// steps sample this at 0.25, about 0.5, about 2.4 and just past 3 s.
TEST_F(HelpTest, ShowsOnRealTimeWhilePausedAndLocksItsButton) {
  quorvel::HelpScript& help = Build(0.5f);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_TRUE(button->interactable);
  Time::SetTimeScale(0);
  help.ShowHelp();
  EXPECT_FALSE(button->interactable);
  StepSeconds(0.25);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  StepSeconds(0.25 + 2 * kFrame);
  EXPECT_EQ(group->alpha, 1.0f);
  StepSeconds(1.9);
  EXPECT_EQ(group->alpha, 1.0f) << "holds 2 s";
  EXPECT_FALSE(button->interactable);
  StepSeconds(0.1 + 0.5 + 3 * kFrame);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(group->interactable) << "only the alpha changes";
}

TEST_F(HelpTest, DeactivationMidFadeKeepsThePartialAlphaUntilTheNextActivation) {
  quorvel::HelpScript& help = Build(1.0f);
  help.ShowHelp();
  StepSeconds(0.5);
  // The lower bound makes sure a fade was really under way; with alpha still 0 the comparisons
  // below would prove nothing.
  const float partial = group->alpha;
  EXPECT_GT(partial, 0.3f);
  help.gameObject().SetActive(false);
  EXPECT_TRUE(button->interactable);
  // A second of frames while inactive shows that the interrupted fade does not go on in the
  // background.
  StepSeconds(1);
  EXPECT_EQ(group->alpha, partial);
  help.gameObject().SetActive(true);
  EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(HelpTest, ZeroFadeAppearsAtOnceHoldsAndVanishesAtOnce) {
  quorvel::HelpScript& help = Build(0);
  help.ShowHelp();
  // No frame has been stepped yet, so ShowHelp itself must set the full alpha before it returns.
  EXPECT_EQ(group->alpha, 1.0f);
  StepSeconds(2 - kFrame);
  EXPECT_EQ(group->alpha, 1.0f);
  StepSeconds(2 * kFrame);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_TRUE(button->interactable);
}

class TooltipTest : public MenuFixture {
 public:
  // The tooltip lists are filled after the component is added and without a build bracket, so the
  // object is switched off and on to run its activation again with the lists in place.
  TooltipTest() {
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Tips");
    tips = &scene->CreateObject("Tooltips").AddComponent<quorvel::TooltipManager>();
    tips->fadeDuration = 0.5f;
    std::vector<platform::Text*>* groups[] = {&tips->gamepadTurnTooltip, &tips->joystickTurnTooltip,
                                              &tips->joystickTypeTooltip,
                                              &tips->controlTypeTooltip};
    const int sizes[] = {2, 1, 0, 1};  // group 2 is empty
    for (int g = 0; g < 4; ++g)
      for (int i = 0; i < sizes[g]; ++i) {
        auto& t =
            platform::UiFactory::CreateText(*scene, "Tip", &canvas.transform(), {400, 60}, "tip");
        t.color = Color(0.3f, 0.6f, 0.9f, 0.8f);
        groups[g]->push_back(&t);
      }
    tips->gameObject().SetActive(false);
    tips->gameObject().SetActive(true);  // the activation hides them all
  }
  // Reads the alpha of one tooltip; the group order matches the index FadeToolTip takes. Group 2
  // is empty, so asking for it makes at() throw, and the group number itself is not checked and
  // must be 0 to 3.
  float Alpha(int group, int i = 0) const {
    const std::vector<platform::Text*>* groups[] = {
        &tips->gamepadTurnTooltip, &tips->joystickTurnTooltip, &tips->joystickTypeTooltip,
        &tips->controlTypeTooltip};
    return groups[group]->at(static_cast<std::size_t>(i))->color.a;
  }
  quorvel::TooltipManager* tips = nullptr;
};

TEST_F(TooltipTest, ActivationHidesEveryTooltipKeepingItsColour) {
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_EQ(Alpha(3), 0.0f);
  EXPECT_EQ(tips->gamepadTurnTooltip[0]->color.g, 0.6f);
}

TEST_F(TooltipTest, AGroupFadesSideBySideOnRealTimeAndHides) {
  Time::SetTimeScale(0);
  tips->FadeToolTip(0);
  StepSeconds(0.25);
  EXPECT_NEAR(Alpha(0, 0), 0.5f, 0.05f);
  EXPECT_EQ(Alpha(0, 0), Alpha(0, 1));
  // This lands near 2.4 s, late in the hold that runs from 0.5 to 2.5 s; the next step goes past
  // the end of the fade out at 3 s.
  StepSeconds(0.25 + 2 * kFrame + 1.9);
  EXPECT_EQ(Alpha(0, 1), 1.0f);
  StepSeconds(0.1 + 0.5 + 3 * kFrame);
  EXPECT_EQ(Alpha(0, 0), 0.0f);
  EXPECT_EQ(Alpha(0, 1), 0.0f);
  EXPECT_EQ(tips->runningRoutineCount(), 0);
}

TEST_F(TooltipTest, ResetRules) {
  struct Case {
    const char* what;
    int first, second;
  } cases[] = {
      {"another group cuts the first at once", 0, 1},
      {"the same index restarts from alpha 0", 1, 1},
      {"an index out of range only hides", 3, 7},
      {"a negative index only hides", 3, -1},
      {"an empty group shows nothing but hides the others", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tips->FadeToolTip(c.first);
    // 0.75 s is past the 0.5 s fade in and well inside the hold, so the first group is at exactly
    // 1 when the second call comes.
    StepSeconds(0.75);
    ASSERT_EQ(Alpha(c.first), 1.0f);
    tips->FadeToolTip(c.second);
    // A restarted group has taken its first step of this frame's time already.
    EXPECT_LT(Alpha(c.first), 0.05f);
    StepSeconds(0.25);
    // Mirrors the groups that have a text to show: 0, 1 and 3.
    const bool shows = c.second >= 0 && c.second < 4 && c.second != 2;
    if (shows) {
      EXPECT_NEAR(Alpha(c.second), 0.5f, 0.05f);
    }
    // Group 2 is left out because it has no text to read.
    for (int g : {0, 1, 3}) {
      if (shows && g == c.second) continue;
      EXPECT_EQ(Alpha(g), 0.0f) << "group " << g;
    }
    tips->FadeToolTip(-1);
  }
}

}  // namespace

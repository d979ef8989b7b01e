/*
 * Drives the letter-by-letter text reveal and the delayed star counter frame by frame on small
 * scenes built in code. Each fixture wires its components in its constructor; the tests then press
 * a key or switch an object on, step a chosen time and read back the text, its alpha and its
 * visible character count. Expected values are checked shortly before and after a deadline, with a
 * frame or two of slack, since changes land on whole frames.
 */
#include <gtest/gtest.h>

#include "menus/MenuFixture.h"
#include "menus/SlowAppear.h"
#include "menus/StarsGUIEffect.h"
#include "menus/StarsUpdater.h"
#include "platform/core/GameObject.h"
#include "platform/input/Keyboard.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/ui/Text.h"
#include "progress/SaveManager.h"

using menus_test::MenuFixture;
using platform::Key;
using platform::Keyboard;
using platform::Time;

namespace {

// Four letters and a 0.25 s fade give a full reveal of about 0.65 s: the fade, then 0.1 s for each
// of the four characters.
class SlowAppearTest : public MenuFixture {
 public:
  SlowAppearTest() {
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Canvas");
    text = &platform::UiFactory::CreateText(*scene, "Line", &canvas.transform(), {800, 60}, "ABCD");
    text->color = platform::Color(0.2f, 0.4f, 0.6f, 1);
    appear = &scene->CreateObject("Appear").AddComponent<quorvel::SlowAppear>();
    appear->tmpText = text;
    appear->appearSpeed = 0.25f;
  }
  // The key is down for exactly one step. Releasing it and closing the keyboard's frame lets a
  // second call count as a new press.
  void PressG() {
    Keyboard::SetKey(Key::G, true);
    Step();
    Keyboard::SetKey(Key::G, false);
    Keyboard::EndFrame();
  }
  // Keyboard state is static and would outlive the fixture, so it is reset before the scene goes.
  void TearDown() override {
    Keyboard::Reset();
    MenuFixture::TearDown();
  }
  platform::Text* text = nullptr;
  quorvel::SlowAppear* appear = nullptr;
};

TEST_F(SlowAppearTest, HiddenUntilGThenFirstCharacterFadesAndTheRestFollowEveryTenth) {
  Step();
  EXPECT_EQ(text->color.a, 0.0f);
  EXPECT_EQ(text->color.b, 0.6f) << "only the alpha moves";
  StepSeconds(1);
  EXPECT_EQ(text->color.a, 0.0f) << "nothing without G";
  PressG();
  EXPECT_TRUE(appear->isAnimating());
  EXPECT_EQ(text->maxVisibleCharacters, 1);
  // Half of the 0.25 s fade gives an alpha near 0.5; the tolerance covers the frame on which the
  // press was seen.
  StepSeconds(0.125);
  EXPECT_NEAR(text->color.a, 0.5f, 0.07f);
  StepSeconds(0.125 + 2 * kFrame);
  EXPECT_GE(text->color.a, 1.0f);
  EXPECT_EQ(text->maxVisibleCharacters, 1);
  StepSeconds(0.1);
  EXPECT_EQ(text->maxVisibleCharacters, 2);
  StepSeconds(0.2 + 2 * kFrame);
  EXPECT_EQ(text->maxVisibleCharacters, 4);
  // All four characters are visible, but the wait after the last one still counts as animating.
  EXPECT_TRUE(appear->isAnimating());
  StepSeconds(0.1 + kFrame);
  EXPECT_FALSE(appear->isAnimating());
}

TEST_F(SlowAppearTest, GDuringARevealStartsAgainFromTheFade) {
  Step();
  PressG();
  // 0.25 s of fade and one 0.1 s wait have passed by now, so a second character is out and the
  // restart has something to undo.
  StepSeconds(0.5);
  ASSERT_GE(text->maxVisibleCharacters, 2);
  PressG();
  EXPECT_EQ(text->maxVisibleCharacters, 1);
  EXPECT_LT(text->color.a, 0.2f) << "back to invisible, fading in again";
}

TEST_F(SlowAppearTest, GAfterARevealRetypesWithoutTheFade) {
  Step();
  PressG();
  StepSeconds(1.5);
  ASSERT_FALSE(appear->isAnimating());
  PressG();
  EXPECT_EQ(text->maxVisibleCharacters, 1);
  EXPECT_GE(text->color.a, 1.0f);
  StepSeconds(0.1 + kFrame);
  EXPECT_EQ(text->maxVisibleCharacters, 2);
}

TEST_F(SlowAppearTest, EmptyTextEndsAtOnceLeavingTheTextAsItWas) {
  // 7 is a marker: a reveal that touched the count would overwrite it. The alpha is 0 from the
  // first step, not from the press.
  text->text = "";
  text->maxVisibleCharacters = 7;
  Step();
  PressG();
  EXPECT_FALSE(appear->isAnimating());
  EXPECT_EQ(text->maxVisibleCharacters, 7);
  EXPECT_EQ(text->color.a, 0.0f);
}

class StarsTest : public MenuFixture {
 public:
  StarsTest() {
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Canvas");
    counter =
        &platform::UiFactory::CreateText(*scene, "Stars", &canvas.transform(), {300, 60}, "old");
    profile = &scene->CreateObject("Profile").AddComponent<quorvel::SaveManager>();
    holder = &scene->CreateObject("Counter");
    // The holder is inactive while its components are added and wired, so activation first happens
    // in a test, with the references in place.
    holder->SetActive(false);
    auto& updater = holder->AddComponent<quorvel::StarsUpdater>();
    updater.saveManager = profile;
    updater.currencyStars = counter;
    player = &holder->AddComponent<platform::FeedbackPlayer>();
    player->useUnscaledTime = true;
    player->feedbacks.push_back(
        platform::Feedback::ScalePunch(holder->transform(), {0.3f, 0.3f, 0}, 0.5f));
    holder->AddComponent<quorvel::StarsGUIEffect>().scaleFeedback = player;
  }
  platform::Text* counter = nullptr;
  quorvel::SaveManager* profile = nullptr;
  platform::GameObject* holder = nullptr;
  platform::FeedbackPlayer* player = nullptr;
};

TEST_F(StarsTest, WritesTheTotalAfterFourTenthsOfRealTimeEvenWhilePaused) {
  struct Case {
    int stars;
    const char* shown;
  } cases[] = {{1234567, "1234567"}, {-5, "-5"}, {0, "0"}};
  Time::SetTimeScale(0);
  for (const Case& c : cases) {
    profile->stars = c.stars;
    holder->SetActive(true);
    EXPECT_TRUE(player->isPlaying()) << "each activation punches the counter";
    // The three totals differ from one another and from "old", so one frame before the deadline
    // the counter must still hold the previous text.
    StepSeconds(0.4 - kFrame);
    EXPECT_NE(counter->text, c.shown);
    StepSeconds(2 * kFrame);
    EXPECT_EQ(counter->text, c.shown);
    holder->SetActive(false);
  }
}

TEST_F(StarsTest, DeactivationWithinTheWaitKeepsTheOldText) {
  profile->stars = 9;
  holder->SetActive(true);
  // Half of the 0.4 s wait; the further second would be ample for a wait that had survived the
  // deactivation.
  StepSeconds(0.2);
  holder->SetActive(false);
  StepSeconds(1);
  EXPECT_EQ(counter->text, "old");
}

}  // namespace

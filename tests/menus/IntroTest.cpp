/*
 * Runs the two intro sequences frame by frame and checks the order of their steps, their length
 * and the scene load at the end. Each Build() creates a component with its curtain and the objects
 * it reveals, and the tests then step time until the shared fixture records a load in its list.
 * Waits end on whole frames, so most lengths are compared within a few frames.
 */
#include <gtest/gtest.h>

#include "menus/LogoIntro.h"
#include "menus/MenuFixture.h"
#include "menus/QuorvelIntro.h"
#include "platform/core/GameObject.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/render/PostProcessVolume.h"

using menus_test::MenuFixture;
using platform::Color;
using platform::Time;
using quorvel::LogoIntro;
using quorvel::QuorvelIntro;

namespace {

class LogoIntroTest : public MenuFixture {
 public:
  LogoIntro& Build(int feedbacks, int texts, float fade, bool emptyFirstFeedback = false) {
    auto& logo = scene->CreateObject("Logo").AddComponent<LogoIntro>();
    for (int i = 0; i < feedbacks; ++i) {
      auto& player = scene->CreateObject("Feedback").AddComponent<platform::FeedbackPlayer>();
      // The alpha feedback is given a length of 5, far beyond the moment it is checked, so a
      // started player still reports that it is playing.
      player.feedbacks.push_back(platform::Feedback::Alpha([](float) {}, 0, 1, 5.0f));
      players.push_back(&player);
      // The empty entry is only in the logo's list. The player itself is still made and kept in
      // players, so a test can see that it was not started.
      logo.intro.push_back(i == 0 && emptyFirstFeedback ? nullptr : &player);
    }
    for (int i = 0; i < texts; ++i) {
      platform::GameObject& piece = scene->CreateObject("Text " + std::to_string(i));
      piece.SetActive(false);
      logo.text.push_back(&piece);
    }
    curtain = &Curtain(Color(0.1f, 0.2f, 0.3f, 0));
    logo.blackBackground = curtain;
    logo.fadeDuration = fade;
    return logo;
  }
  std::vector<platform::FeedbackPlayer*> players;
  platform::Image* curtain = nullptr;
};

// How long the logo lasts before "Quorvel" is built: 0.4 s per feedback player, 0.15 s per text
// piece, the 1.2 s hold and the fade (plus the frame the fade ends in).
TEST_F(LogoIntroTest, TimelineLengthFollowsTheArrays) {
  // For 2 feedbacks, 3 texts and a fade of 0.5 s: 2 * 0.4 + 3 * 0.15 + 1.2 + 0.5 = 2.95 s.
  struct Case {
    int feedbacks, texts;
    float fade;
    double expected;
  } cases[] = {
      {0, 0, 0.0f, 1.2},
      {0, 0, 0.5f, 1.2 + 0.5},
      {2, 3, 0.5f, 0.8 + 0.45 + 1.2 + 0.5},
      {3, 0, 0.0f, 1.2 + 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.feedbacks << " feedbacks, " << c.texts << " texts, fade " << c.fade);
    // Every case gets its own scene. The recorded loads and the player pointers belong to the
    // previous one and are cleared with it.
    scene = &engine.LoadEmptyScene("Boot");
    loads.clear();
    players.clear();
    Build(c.feedbacks, c.texts, c.fade);
    const double t = SecondsUntilLoad();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].scene, "Quorvel");
    // The first frame only starts the routine; each wait resumes in the first frame at or past
    // its length, and the fade needs one frame more to write its end value.
    EXPECT_NEAR(t, c.expected, 3 * kFrame + c.feedbacks * kFrame + c.texts * kFrame);
    // The tolerance above works both ways; this check rules out a load that comes too early.
    EXPECT_GE(t, c.expected);
  }
}

TEST_F(LogoIntroTest, ZeroFadeLoadsInTheFrameTheHoldEnds) {
  Build(0, 0, 0);
  Step();  // Start: the hold begins
  const std::uint64_t holdStart = Time::frameCount();
  SecondsUntilLoad();
  ASSERT_EQ(loads.size(), 1u);
  // Adding 0.999 before the cut to an integer rounds up to the first frame at or past 1.2 s. With
  // frames of 1/64 s, 76.8 would become 77.
  EXPECT_EQ(loads[0].frame, holdStart + static_cast<std::uint64_t>(1.2 / kFrame + 0.999));
}

TEST_F(LogoIntroTest, PlaysFeedbacksThenRevealsTextInOrderKeepingTheCurtainColour) {
  LogoIntro& logo = Build(2, 2, 0.5f, /*emptyFirstFeedback=*/true);
  Step();
  StepSeconds(0.4);
  EXPECT_FALSE(players[0]->isPlaying()) << "the empty entry is passed over";
  // An empty entry still takes its 0.4 s, so the second player starts only after 0.8 s.
  EXPECT_FALSE(players[1]->isPlaying()) << "the second waits its own 0.4 s";
  StepSeconds(0.4);
  EXPECT_TRUE(players[1]->isPlaying());
  EXPECT_FALSE(logo.text[0]->activeSelf());
  StepSeconds(0.15);
  EXPECT_TRUE(logo.text[0]->activeSelf());
  EXPECT_FALSE(logo.text[1]->activeSelf());
  StepSeconds(0.15);
  EXPECT_TRUE(logo.text[1]->activeSelf());
  // The full hold and half of the 0.5 s fade bring the alpha to about 0.5. The wide bounds allow
  // for the few frames gained or lost in the waits before.
  StepSeconds(1.2 + 0.25);
  EXPECT_GT(curtain->color.a, 0.3f);
  EXPECT_LT(curtain->color.a, 0.7f);
  EXPECT_EQ(curtain->color.r, 0.1f);
  EXPECT_EQ(curtain->color.g, 0.2f);
  EXPECT_EQ(curtain->color.b, 0.3f);
  EXPECT_TRUE(loads.empty());
}

TEST_F(LogoIntroTest, WaitsStandStillAtTimeScaleZero) {
  Build(0, 0, 0);
  Time::SetTimeScale(0);
  StepSeconds(3);
  EXPECT_TRUE(loads.empty());
  Time::SetTimeScale(1);
  // The 3 s at scale 0 must not count towards the hold or leave anything to catch up, so about 1.2
  // s remain.
  EXPECT_LT(SecondsUntilLoad(), 1.3);
}

class QuorvelIntroTest : public MenuFixture {
 public:
  QuorvelIntro& Build(float fade) {
    volume = &scene->CreateObject("Volume").AddComponent<platform::PostProcessVolume>();
    auto& intro = scene->CreateObject("Intro").AddComponent<QuorvelIntro>();
    intro.volume = volume;
    curtain = &Curtain(Color(0.05f, 0, 0.1f, 1));
    intro.blackBackground = curtain;
    intro.fadeRoutine = fade;
    title = &scene->CreateObject("Title");
    title->SetActive(false);
    intro.titleText = title;
    return intro;
  }
  float Hue() const { return volume->profile.colorAdjustments->hueShift; }

  platform::PostProcessVolume* volume = nullptr;
  platform::Image* curtain = nullptr;
  platform::GameObject* title = nullptr;
};

TEST_F(QuorvelIntroTest, SweepIsAPingPongOverTheFixedBounds) {
  QuorvelIntro& intro = Build(0.5f);
  // The sweep runs over speed * t from 0 to 180 and back, repeating every 360. At speed 1 and t =
  // 270 it is on its way back at 90; at speed 0.5 and t = 360 it has just reached 180.
  struct Case {
    float speed, t, hue;
  } cases[] = {
      {1, 0, 0},    {1, 90, 90}, {1, 180, 180}, {1, 270, 90},     {1, 360, 0},
      {1, 450, 90}, {2, 45, 90}, {2, 90, 180},  {0.5f, 360, 180},
  };
  for (const Case& c : cases) {
    intro.bounceSpeed = c.speed;
    EXPECT_FLOAT_EQ(intro.HueAt(c.t), c.hue) << "speed " << c.speed << " at " << c.t;
  }
}

TEST_F(QuorvelIntroTest, FirstFrameHueCountsTheTimeSpentSinceStart) {
  StepSeconds(3);  // the boot scene's share of the application's time
  Build(0.5f);
  Step();
  // The hue follows the application's clock, not the age of the intro, so after 3 s elsewhere the
  // sweep starts above 3 instead of at 0.
  EXPECT_NEAR(Hue(), Time::time(), 1e-4);
  EXPECT_GT(Hue(), 3.0f);
}

TEST_F(QuorvelIntroTest, TitleAfterTheFadeThenHoldFadeFreezeAndHueZeroAtTheLoad) {
  QuorvelIntro& intro = Build(0.5f);
  Step();
  EXPECT_FALSE(title->activeSelf());
  EXPECT_LT(curtain->color.a, 1.0f);
  double t = 0;
  // Bounded to 2 s so that a title that is not shown fails the check below instead of looping
  // forever.
  while (!title->activeSelf() && t < 2) {
    Step();
    t += kFrame;
  }
  EXPECT_NEAR(t, 0.5, 2 * kFrame) << "shown when the fade from black ends";
  EXPECT_EQ(curtain->color.a, 0.0f);
  EXPECT_EQ(curtain->color.r, 0.05f) << "only the alpha moves";
  // Stops two frames short of the 1.3 s hold; the three extra frames in the next step make up for
  // that and let the fade write its end value.
  StepSeconds(1.3 - 2 * kFrame);
  EXPECT_EQ(curtain->color.a, 0.0f) << "the hold counts from the title";
  StepSeconds(0.5 + 3 * kFrame);
  EXPECT_EQ(curtain->color.a, 1.0f);
  ASSERT_TRUE(intro.blocked());
  const float frozen = Hue();
  // 0.3 s stay inside the freeze of 0.4 s, so neither the hue nor the scene may have changed yet.
  StepSeconds(0.3);
  EXPECT_EQ(Hue(), frozen) << "frozen for 0.4 s";
  EXPECT_TRUE(loads.empty());
  // The load happens at the end of the frame that set the hue to 0, before the scene is freed.
  platform::PostProcessVolume* v = volume;
  // The sweep stays within 0 to 180, so -1 can only mean that the hook did not run.
  float hueAtLoad = -1;
  const int hook = engine.AddHook(platform::FrameHook::EndOfFrame, [&] {
    if (v) hueAtLoad = v->profile.colorAdjustments->hueShift;
  });
  engine.RegisterScene("MainGame", [&](platform::Scene&) {
    // Clearing the pointer stops the hook from reading a volume that goes away with the old scene.
    v = nullptr;
    loads.push_back({"MainGame", Time::frameCount()});
  });
  SecondsUntilLoad(1);
  // The hook refers to locals of this test and has to be removed before they go out of scope.
  engine.RemoveHook(hook);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(hueAtLoad, 0.0f);
}

TEST_F(QuorvelIntroTest, ZeroFadesShowTheTitleAtOnce) {
  Build(0);
  Step();
  EXPECT_TRUE(title->activeSelf());
  EXPECT_EQ(curtain->color.a, 0.0f);
  const double t = SecondsUntilLoad();
  // With both fades at 0, only the 1.3 s hold and the 0.4 s freeze remain, 1.7 s in all.
  EXPECT_NEAR(t, 1.3 + 0.4, 3 * kFrame);
}

}  // namespace

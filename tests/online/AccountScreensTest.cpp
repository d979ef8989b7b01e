/*
 * Checks which account screen is visible, how its fade advances and how the set-up area gives way
 * to the menu, without any service. The fixture builds the objects and takes one step to fix the
 * frame time, so that alphas can be predicted as fractions of a frame count. A pick or a hand-over
 * takes its first fade step inside the call itself, and later steps come from stepping the engine;
 * frame counts below therefore start at one, not zero. Time scale and log echo are global and are
 * put back by the destructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/CanvasFadeRoutine.h"
#include "online/SetUpManager.h"
#include "online/ZelkAccountCreator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using platform::CanvasGroup;
using platform::GameObject;
using platform::Log;
using quorvel::CanvasFadeRoutine;
using quorvel::SetUpManager;
using quorvel::ZelkAccountCreator;

// The set-up area as plain objects: three screens with groups, the narrator, the screen switch
// and the hand-over on an object of their own, and a menu waiting hidden.
class AccountScreensTest : public testsupport::EngineFixture {
 public:
  static constexpr float kFade = 0.25f;  // 16 frames of 1/64 s

  AccountScreensTest() {
    Log::SetEcho(false);
    setupRoot = &scene->CreateObject("Set Up");
    setupGroup = &setupRoot->AddComponent<CanvasGroup>();
    narrator =
        &scene->CreateObject("Zelk Text", &setupRoot->transform()).AddComponent<platform::Text>();
    // The keeper is not a child of the set-up root: hiding the root or a screen leaves the object
    // that runs the fades active.
    GameObject& keeper = scene->CreateObject("Account");
    switcher = &keeper.AddComponent<ZelkAccountCreator>();
    switcher->zelkText = narrator;
    for (auto [record, name] :
         {std::pair{&switcher->createCanvas, "Create"}, std::pair{&switcher->loginCanvas, "Log In"},
          std::pair{&switcher->resetCanvas, "Reset"}}) {
      // Each screen is a child of the root, with its own group, and starts hidden, so a pick has
      // to switch it on.
      GameObject& screen = scene->CreateObject(name, &setupRoot->transform());
      CanvasFadeRoutine& r = *record;
      r.canvases = &screen;
      r.canvasGroup = &screen.AddComponent<CanvasGroup>();
      r.fadeDuration = kFade;
      screen.SetActive(false);
    }
    switcher->createText = "create text";
    switcher->loginText = "login text";
    switcher->resetText = "reset text";
    menu = &scene->CreateObject("Menu");
    menuGroup = &menu->AddComponent<CanvasGroup>();
    menuGroup->alpha = 0;
    menu->SetActive(false);
    setup = &keeper.AddComponent<SetUpManager>();
    setup->setupCanvas = setupRoot;
    setup->canvasGroup = setupGroup;
    // The hand-over gets the create and log-in groups; the reset group is not in its list.
    setup->canvases = {switcher->createCanvas.canvasGroup, switcher->loginCanvas.canvasGroup};
    setup->menuCanvas = menu;
    setup->menuGroup = menuGroup;
    Step();  // a first frame, so the frame time is 1/64 s
  }
  // Runs after a failed expectation too, so a test that paused time cannot leave the next one
  // paused.
  ~AccountScreensTest() override {
    platform::Time::SetTimeScale(1);
    Log::SetEcho(true);
  }

  // In the order create, log in, reset. These are the screens' own flags, which do not change when
  // the root above them is hidden.
  [[nodiscard]] std::vector<bool> Shown() const {
    return {switcher->createCanvas.canvases->activeSelf(),
            switcher->loginCanvas.canvases->activeSelf(),
            switcher->resetCanvas.canvases->activeSelf()};
  }

  GameObject* setupRoot;
  CanvasGroup* setupGroup;
  platform::Text* narrator;
  ZelkAccountCreator* switcher;
  SetUpManager* setup;
  GameObject* menu;
  CanvasGroup* menuGroup;
};

TEST_F(AccountScreensTest, EachPickShowsItsScreenAloneWithItsTextAndFadesItIn) {
  // Plain functions: calls through member pointers upset the sanitizer build.
  struct Case {
    void (*pick)(ZelkAccountCreator&);
    std::string_view log;
    std::vector<bool> shown;
    CanvasFadeRoutine& (*record)(ZelkAccountCreator&);
    const char* text;
  };
  // The order matters: the second and third picks each find the previous screen showing and must
  // hide it.
  const Case cases[] = {
      {[](ZelkAccountCreator& z) { z.PickLogInCanvas(); },
       ZelkAccountCreator::kLogInLog,
       {false, true, false},
       [](ZelkAccountCreator& z) -> CanvasFadeRoutine& { return z.loginCanvas; },
       "login text"},
      {[](ZelkAccountCreator& z) { z.PickResetCanvas(); },
       ZelkAccountCreator::kResetLog,
       {false, false, true},
       [](ZelkAccountCreator& z) -> CanvasFadeRoutine& { return z.resetCanvas; },
       "reset text"},
      {[](ZelkAccountCreator& z) { z.PickCreateCanvas(); },
       ZelkAccountCreator::kCreateLog,
       {true, false, false},
       [](ZelkAccountCreator& z) -> CanvasFadeRoutine& { return z.createCanvas; },
       "create text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.log));
    Log::Clear();
    CanvasGroup& group = *c.record(*switcher).canvasGroup;
    // Cleared first, so that finding it true afterwards shows that the pick set it.
    group.interactable = false;
    c.pick(*switcher);
    EXPECT_EQ(Log::Count(platform::LogLevel::Info, c.log), 1);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(narrator->text, c.text);
    EXPECT_TRUE(group.interactable);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f / 16) << "the first step is taken in the same call";
    // One step in the call and seven here make 8 of 16; the next eight complete the fade.
    Step(7);
    EXPECT_FLOAT_EQ(group.alpha, 8.0f / 16);
    Step(8);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    // The alpha can be full before the routine has returned, so the count of running routines is
    // read a little later.
    Step(2);
    EXPECT_EQ(switcher->runningRoutineCount(), 0);
  }
}

TEST_F(AccountScreensTest, FadeEdgesZeroDurationAndAPickDuringAnotherFade) {
  // No fade time: the end alpha in the same call.
  switcher->resetCanvas.fadeDuration = 0;
  switcher->PickResetCanvas();
  EXPECT_EQ(switcher->resetCanvas.canvasGroup->alpha, 1.0f);
  EXPECT_EQ(switcher->runningRoutineCount(), 0);

  // A pick while the log-in screen fades in hides it at once; its fade runs on unseen.
  switcher->PickLogInCanvas();
  // The log-in fade is at 4 of 16 here. The 13 steps after the next pick bring it past 16, though
  // its screen is hidden.
  Step(3);
  switcher->PickCreateCanvas();
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  Step(13);
  EXPECT_FLOAT_EQ(switcher->loginCanvas.canvasGroup->alpha, 1.0f);
  EXPECT_FALSE(switcher->loginCanvas.canvases->activeSelf());

  // Picking the same screen again restarts from 0; both fades run their time.
  switcher->PickCreateCanvas();
  // The first create fade had reached 14/16, so 1/16 can only come from a restart. Twenty more
  // steps outlast both fades, whichever wrote last.
  EXPECT_FLOAT_EQ(switcher->createCanvas.canvasGroup->alpha, 1.0f / 16);
  Step(20);
  EXPECT_FLOAT_EQ(switcher->createCanvas.canvasGroup->alpha, 1.0f);
}

TEST_F(AccountScreensTest, HandOverLocksAtOnceFadesOutThenTheMenuInOneSecondEach) {
  CanvasGroup& a = *switcher->createCanvas.canvasGroup;
  CanvasGroup& b = *switcher->loginCanvas.canvasGroup;
  setup->LauchMainMenuRoutine();
  EXPECT_FALSE(a.interactable);
  EXPECT_FALSE(b.interactable);
  // One second is 64 frames, and the first of them is taken in the call.
  EXPECT_FLOAT_EQ(a.alpha, 1 - 1.0f / 64);

  // Paused: nothing moves.
  platform::Time::SetTimeScale(0);
  Step(30);
  EXPECT_FLOAT_EQ(b.alpha, 1 - 1.0f / 64);
  platform::Time::SetTimeScale(1);

  // 63 of 64 fade steps are done, so the set-up is almost transparent but still active. The two
  // further steps finish the fade and let the routine hide the root and show the menu.
  Step(62);
  EXPECT_TRUE(setupRoot->activeSelf());
  EXPECT_FALSE(menu->activeSelf()) << "the menu waits for the set-up to be gone";
  Step(2);
  EXPECT_FALSE(setupRoot->activeSelf());
  EXPECT_EQ(setupGroup->alpha, 0.0f);
  EXPECT_TRUE(menu->activeSelf());
  // The menu's own fade has just begun: at 1/64 a frame, 0.05 allows about three frames. The 70
  // steps below cover the full 64.
  EXPECT_LT(menuGroup->alpha, 0.05f);
  Step(70);
  EXPECT_EQ(menuGroup->alpha, 1.0f);
  EXPECT_EQ(a.alpha, 0.0f);
}

// The last frame overshoots the second by most of a frame: the ends are exact all the same.
TEST_F(AccountScreensTest, HandOverEndsExactlyWhateverTheLastFrameTime) {
  setup->LauchMainMenuRoutine();
  // The 1/64 s taken in the call plus 14 frames of 0.07 s is about 0.996 s, and the next frame
  // reaches about 1.066 s. An unclamped alpha would end near -0.07. Forty frames make 2.8 s,
  // enough for both fades.
  for (int i = 0; i < 40; ++i) Step(1, 0.07);
  EXPECT_EQ(setupGroup->alpha, 0.0f);
  EXPECT_EQ(menuGroup->alpha, 1.0f);
  EXPECT_FALSE(setupRoot->activeSelf());
}

}  // namespace

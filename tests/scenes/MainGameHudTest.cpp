#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/GenericGamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Graphic.h"
#include "progress/PreferenceKeys.h"
#include "scenes/SceneHarness.h"

using namespace platform;
using namespace quorvel;

namespace {

constexpr int kPad = 9;

// The heads-up display of the real scene: who shows the on-screen controls, and where.
class MainGameHudTest : public scenetest::SceneHarness {
 public:
  MainGameHudTest()
      : SceneHarness(std::string("hud-") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
  ~MainGameHudTest() override {
    GenericGamepad::DisconnectController(kPad);
    Canvas::SetScreenSize(1920, 1080);
  }

  // Any object of the scene by name, shown or not.
  GameObject& Object(const std::string& name) {
    for (const auto& o : scene().objects())
      if (o->name == name && !o->destroyed()) return *o;
    throw std::runtime_error("no object " + name);
  }
  bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
  // The touch layout shows the stick; the controller layout hides it and lines the jump and the
  // power-ups up along the bottom.
  bool TouchLayout() { return Shown("Joystick") && Shown("Fire Button"); }
  bool ControllerLayout() { return !Shown("Joystick") && !Shown("Fire Button"); }

  void StartRun() {
    Load();
    Tap("Start Button");
    StepSeconds(1);
  }
};

// The thrust button is the control settings' to show; its holder is the detector's.
TEST_F(MainGameHudTest, TheThrustButtonFollowsBothOfItsSettings) {
  struct Case {
    int gamepadTurn, touchTurn;
    bool thrustShown;
  };
  for (const Case& c :
       {Case{0, 1, false}, Case{1, 1, true}, Case{1, 0, false}, Case{0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.gamepadTurn) + " " + std::to_string(c.touchTurn));
    Preferences::SetInt(PreferenceKeys::kGamepadTurn, c.gamepadTurn);
    Preferences::SetInt(PreferenceKeys::kTouchTurn, c.touchTurn);
    StartRun();
    EXPECT_EQ(Shown("Thrust Button"), c.thrustShown);
    EXPECT_EQ(Shown("Joystick"), c.gamepadTurn == 1);
    // A controller comes and goes: the thrust button still follows "TouchTurn".
    GenericGamepad::ConnectController(kPad, "Pad");
    StepSeconds(1.1);
    EXPECT_FALSE(Shown("Thrust Button"));
    GenericGamepad::DisconnectController(kPad);
    StepSeconds(1.1);
    EXPECT_TRUE(Shown("Joystick"));
    EXPECT_EQ(Shown("Thrust Button"), c.touchTurn == 1);
  }
}

TEST_F(MainGameHudTest, AControllerPluggedInBeforeTheStartGetsTheControllerLayout) {
  GenericGamepad::ConnectController(kPad, "Pad");
  StartRun();
  EXPECT_TRUE(ControllerLayout());
  EXPECT_TRUE(Shown("Hyperspace Button")) << "the jump's meter stays";
  GenericGamepad::DisconnectController(kPad);
  StepSeconds(1.1);
  EXPECT_TRUE(TouchLayout());
}

// On a desktop the keyboard hides the controls; a click on the field brings them back, a click
// on a control does not.
TEST_F(MainGameHudTest, TheKeyboardHidesTheControlsAndAClickOnTheFieldBringsThemBack) {
  StartRun();
  ASSERT_TRUE(TouchLayout());
  Keyboard::SetKey(Key::UpArrow, true);
  Step(1);
  Keyboard::SetKey(Key::UpArrow, false);
  Step(1);
  EXPECT_TRUE(ControllerLayout());
  Tap("Pause Button");
  Tap("Resume Button");
  StepSeconds(1);
  EXPECT_TRUE(ControllerLayout()) << "pressing buttons keeps the keyboard layout";
  auto& events = scene().System<EventSystem>();
  events.Tap({960, 700});
  Step(1);
  EXPECT_TRUE(TouchLayout());
}

// Nothing of the display covers anything else, nor leaves the window, whatever the window's
// shape, the layout and the control sizes.
TEST_F(MainGameHudTest, NothingOverlapsAtAnyWindowShapeLayoutOrSize) {
  struct Window {
    int w, h;
  };
  const Window windows[] = {{800, 600},  {1024, 768},  {1280, 720}, {1280, 1024},
                            {1366, 768}, {1920, 1080}, {1920, 600}, {800, 1080}};
  for (float size : {0.5f, 1.4f}) {
    Preferences::SetFloat(PreferenceKeys::kJoystickSize, size);
    Preferences::SetFloat(PreferenceKeys::kButtonSize, std::max(size, 1.0f));
    for (bool controller : {false, true}) {
      if (controller) GenericGamepad::ConnectController(kPad, "Pad");
      StartRun();
      // Everything that can show at once: every power-up bought, the double shot and the
      // multiplier on.
      for (const char* name : {"Magnet Button", "Shield Button", "Singularity Button",
                               "Seismic Button", "Double Shot"})
        Object(name).SetActive(true);
      Transform& hud = Object("HUD").transform();
      // The display's items: its children, looking through containers that cover the screen.
      std::vector<RectTransform*> items;
      std::vector<Transform*> open = {&hud};
      while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (int i = 0; i < t->childCount(); ++i) {
          GameObject& child = t->GetChild(i)->gameObject();
          auto* rt = child.GetComponent<RectTransform>();
          if (!rt || !child.activeInHierarchy()) continue;
          if (rt->anchorMin == Vector2{0, 0} && rt->anchorMax == Vector2{1, 1} &&
              !child.GetComponent<Graphic>())
            open.push_back(&child.transform());
          else
            items.push_back(rt);
        }
      }
      ASSERT_GT(items.size(), 12u);
      for (const Window& win : windows) {
        Canvas::SetScreenSize(win.w, win.h);
        const std::string where = std::to_string(win.w) + "x" + std::to_string(win.h) + " size " +
                                  std::to_string(size) + (controller ? " controller" : " touch");
        for (size_t i = 0; i < items.size(); ++i) {
          const RectF a = items[i]->screenRect();
          const std::string& an = items[i]->gameObject().name;
          EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= win.w && a.y + a.h <= win.h)
              << an << " leaves the window at " << where;
          for (size_t k = i + 1; k < items.size(); ++k) {
            const RectF b = items[k]->screenRect();
            const bool apart =
                a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << an << " overlaps " << items[k]->gameObject().name << " at "
                               << where;
          }
        }
      }
      Canvas::SetScreenSize(1920, 1080);
      GenericGamepad::DisconnectController(kPad);
    }
  }
}

}  // namespace

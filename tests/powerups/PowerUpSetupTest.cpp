/*
 * Runs the scene's own power-up and on-screen control builders on the test field and checks that
 * the results work together. A gamepad press or a pointer on a button must reach the right
 * power-up, which spends its meter and acts on the ship, the shield or the pool. The meter images
 * on the buttons must then follow the same power-ups. Templates, pools, the first frame, controls
 * and power-ups are set up in that order, as each step uses the one before.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/input/GenericGamepad.h"
#include "platform/render/Shape.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "powerups/HyperSpace.h"
#include "powerups/Magnet.h"
#include "powerups/MagnetPowerUp.h"
#include "powerups/PowerUpField.h"
#include "powerups/ShieldPowerUp.h"
#include "scenes/HudControls.h"
#include "scenes/PowerUpSetup.h"

using namespace platform;
using namespace quorvel;

namespace {

class PowerUpSetupTest : public poweruptest::PowerUpField {
 public:
  PowerUpSetupTest() {
    // A pool entry refers to a template by name and Open() fills the pool, so templates come first
    // and the first frame last.
    RegisterPowerUpTemplates(engine);
    AddPowerUpPools(*scene, *pooler);
    Open();
    PowerUpLinks links;
    links.hyperspace = hyper;
    links.health = health;
    links.rb = body;
    links.shield = shieldObject;
    links.saveManager = profile;
    links.pauseGroup = &*feedbacks->alphaGroup;
    // The size is static state, so it is set before the canvas is built and the pointer positions
    // taken from screenRect() do not depend on an earlier test.
    Canvas::SetScreenSize(1920, 1080);
    controls = BuildOnScreenControls(*scene, UiFactory::CreateCanvas(*scene, "HUD").transform());
    // Only the address is passed on, so the controls live in a member that lasts as long as the
    // fixture and are complete before BuildPowerUps() reads them.
    links.controls = &controls;
    built = BuildPowerUps(*scene, links);
  }
  // Presses the middle of an on-screen control with the pointer, for one frame.
  void Hold(GameObject& control, bool down) {
    const RectF r = control.GetComponent<RectTransform>()->screenRect();
    const Vector2 middle{r.x + r.w / 2, r.y + r.h / 2};
    auto& events = scene->System<EventSystem>();
    if (down)
      events.PointerDown(middle);
    else
      events.PointerUp(middle);
    // One frame carries the pointer change through to the gamepad state that the tests read next.
    Step(1);
  }
  OnScreenControls controls;
  PowerUps built;
};

TEST_F(PowerUpSetupTest, BuiltPowerUpsAreWiredToTheShipAndFire) {
  ASSERT_NE(built.hyperspace, nullptr);
  // The base fixture has already made a PowerUpFeedbacks of its own; after the build the singleton
  // must be the one returned in built.
  EXPECT_EQ(PowerUpFeedbacks::Instance.get(), built.feedbacks);
  profile->magnet = profile->shield = true;
  built.magnet->bar.powerUpAmount = built.shield->bar.powerUpAmount = 100;
  // Taken as a baseline because the pool size is chosen by AddPowerUpPools(), not by this test.
  const int idle = Idle(PoolObjectType::Magnet);
  ASSERT_GT(idle, 0);

  // The magnet goes first: once the shield is up, the gate would refuse it.
  Press(GamepadButton::LeftShoulder);
  EXPECT_EQ(Idle(PoolObjectType::Magnet), idle - 1);
  Press(GamepadButton::RightShoulder);
  EXPECT_TRUE(shieldObject->activeSelf());
  // Long enough for both the ring and the shield to run out.
  StepSeconds(6);
  EXPECT_FALSE(shieldObject->activeSelf());
  EXPECT_EQ(Idle(PoolObjectType::Magnet), idle) << "the ring has ended";
}

// Each power-up button holds its own power-up's button, never thrust, and shows that
// power-up's icon with its meter.
TEST_F(PowerUpSetupTest, PowerUpButtonsHoldTheirOwnActionAndShowTheirMeter) {
  struct Case {
    // A pointer to member lets one loop visit each button; controls.*c.button below picks that
    // field out of the fixture's controls.
    PowerUpButton OnScreenControls::*button;
    GamepadButton holds;
  };
  const Case cases[] = {
      {&OnScreenControls::hyperspace, GamepadButton::East},
      {&OnScreenControls::magnet, GamepadButton::LeftShoulder},
      {&OnScreenControls::shield, GamepadButton::RightShoulder},
      {&OnScreenControls::singularity, GamepadButton::North},
      {&OnScreenControls::seismic, GamepadButton::RightTrigger},
  };
  // Shapes are compared by address, so two buttons sharing one icon would leave the set smaller
  // than the table.
  std::set<const Shape*> icons;
  for (const Case& c : cases) {
    const PowerUpButton& b = controls.*c.button;
    SCOPED_TRACE(b.object->name);
    // Switched on by hand, so the check does not depend on the state in which the build left the
    // button.
    b.object->SetActive(true);
    Hold(*b.object, true);
    EXPECT_TRUE(GenericGamepad::IsPressed(c.holds));
    EXPECT_FALSE(GenericGamepad::IsPressed(GamepadButton::South)) << "no thrust";
    Hold(*b.object, false);
    EXPECT_FALSE(GenericGamepad::IsPressed(c.holds));
    ASSERT_NE(b.icon->sprite.shape(), nullptr);
    icons.insert(b.icon->sprite.shape());
    EXPECT_TRUE(b.icon->gameObject().transform().IsChildOf(b.object->transform()));
    EXPECT_TRUE(b.meter->gameObject().transform().IsChildOf(b.object->transform()));
  }
  EXPECT_EQ(icons.size(), std::size(cases)) << "an icon of its own for each";

  // The meters on the buttons are the power-ups' own: firing empties them, time fills them.
  profile->magnet = profile->shield = true;
  built.magnet->bar.powerUpAmount = 100;
  Step(1);
  Hold(*controls.magnet.object, true);
  EXPECT_LT(built.magnet->bar.powerUpAmount, 1.0f) << "fired: spent and filling again";
  Hold(*controls.magnet.object, false);
  StepSeconds(2);
  // The bounds are wide on purpose of not fixing the rate: 0.05 to 0.5 of a 100-unit meter after
  // about 2 seconds means roughly 2.5 to 25 units a second.
  EXPECT_GT(controls.magnet.meter->fillAmount, 0.05f);
  EXPECT_LT(controls.magnet.meter->fillAmount, 0.5f);
  // Exact equality holds because no frame runs between the image's last update and this read.
  EXPECT_EQ(controls.magnet.meter->fillAmount, built.magnet->bar.NormalizeBar());
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "powerups/HyperSpace.h"
#include "powerups/Magnet.h"
#include "powerups/MagnetPowerUp.h"
#include "powerups/PowerUpField.h"
#include "powerups/ShieldPowerUp.h"
#include "scenes/PowerUpSetup.h"

using namespace platform;
using namespace quorvel;

namespace {

class PowerUpSetupTest : public poweruptest::PowerUpField {
 public:
  PowerUpSetupTest() {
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
    links.hud = &UiFactory::CreateCanvas(*scene, "HUD").transform();
    built = BuildPowerUps(*scene, links);
  }
  PowerUps built;
};

TEST_F(PowerUpSetupTest, BuiltPowerUpsAreWiredToTheShipAndFire) {
  ASSERT_NE(built.hyperspace, nullptr);
  EXPECT_EQ(PowerUpFeedbacks::Instance.get(), built.feedbacks);
  profile->magnet = profile->shield = true;
  built.magnet->bar.powerUpAmount = built.shield->bar.powerUpAmount = 100;
  const int idle = Idle(PoolObjectType::Magnet);
  ASSERT_GT(idle, 0);

  Press(GamepadButton::LeftShoulder);
  EXPECT_EQ(Idle(PoolObjectType::Magnet), idle - 1);
  Press(GamepadButton::RightShoulder);
  EXPECT_TRUE(shieldObject->activeSelf());
  StepSeconds(6);
  EXPECT_FALSE(shieldObject->activeSelf());
  EXPECT_EQ(Idle(PoolObjectType::Magnet), idle) << "the ring has ended";
}

}  // namespace

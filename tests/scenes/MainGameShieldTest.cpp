/*
 * Raises the shield in a started run and follows it until it falls, firing one enemy bullet at the
 * ship while it is up and one after. The fixture does the setup: it starts the run, finds the
 * power-up and the ship, and marks the shield as owned in the profile. The test then reads the
 * effects from the shield's child sprites, its particle systems and the play count of the shared
 * bloom. The times add up from the moment of raising, so a changed step shifts the checks after
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/GenericGamepad.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "powerups/PowerUpFeedbacks.h"
#include "powerups/ShieldPowerUp.h"
#include "progress/SaveManager.h"
#include "scenes/SceneHarness.h"
#include "services/PoolObjectType.h"
#include "services/Spawner.h"
#include "services/Tags.h"

using namespace platform;
using namespace quorvel;

namespace {

constexpr int kPad = 11;

// The shield of the real scene, bought and charged, in a run.
class MainGameShieldTest : public scenetest::SceneHarness {
 public:
  // The run is started before the lookups, so the ship is searched for with the run under way.
  MainGameShieldTest() : SceneHarness("shield") {
    Load();
    Tap("Start Button");
    StepSeconds(1);
    for (const auto& o : scene().objects()) {
      if (auto* p = o->GetComponent<ShieldPowerUp>()) shield = p;
      if (auto* p = o->GetComponent<SaveManager>()) p->shield = true;
    }
    ship = scene().FindWithTag(Tags::kPlayer);
  }
  // Fills the bar, then holds the button for one frame and lets it go for another, so that the
  // press doesn't last into the rest of the test.
  void Raise() {
    shield->bar.powerUpAmount = 100;
    GenericGamepad::SetVirtualButton(kPad, GamepadButton::RightShoulder, true);
    Step(1);
    GenericGamepad::SetVirtualButton(kPad, GamepadButton::RightShoulder, false);
    Step(1);
  }
  // A UFO's aimed bullet fired at the ship from three units to its right.
  GameObject& EnemyBullet() {
    Transform& muzzle = scene().CreateObject("Test Muzzle").transform();
    muzzle.SetPosition(ship->transform().position() + Vector3{3, 0, 0});
    GameObject* b =
        Spawner::Instance->SpawnFromCertainPosition(PoolObjectType::Ufo_Bullets, muzzle);
    if (!b) throw std::runtime_error("no UFO bullet in the pool");
    return *b;
  }

  // Both stay null when the lookup finds nothing, so a test has to assert them before use.
  ShieldPowerUp* shield = nullptr;
  GameObject* ship = nullptr;
};

TEST_F(MainGameShieldTest, ARaisedShieldShowsItsBubbleStopsEnemyBulletsAndMarksRiseAndFall) {
  ASSERT_NE(shield, nullptr);
  ASSERT_NE(ship, nullptr);
  GameObject& object = *shield->shieldObject;
  EXPECT_EQ(object.tag, Tags::kShied);
  auto* trigger = object.GetComponent<CircleCollider2D>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());
  ASSERT_EQ(shield->shieldOn.size(), 1u);
  ASSERT_EQ(shield->shieldOff.size(), 1u);
  FeedbackPlayer* bloom = PowerUpFeedbacks::Instance->shieldBloom;
  ASSERT_NE(bloom, nullptr);
  EXPECT_FALSE(bloom->feedbacks.empty());

  Raise();
  ASSERT_TRUE(object.activeInHierarchy());
  int bubbles = 0;
  for (Transform* child : object.transform().children())
    if (auto* sr = child->gameObject().GetComponent<SpriteRenderer>())
      bubbles += child->gameObject().activeInHierarchy() && sr->enabled();
  EXPECT_EQ(bubbles, 1) << "a bubble shows while the shield is up";
  EXPECT_TRUE(shield->shieldOn[0]->isPlaying());
  EXPECT_EQ(bloom->playCount(), 1);

  GameObject& stopped = EnemyBullet();
  StepSeconds(0.5);
  EXPECT_FALSE(stopped.activeSelf()) << "back in the pool: it touched the shield";

  // With the 0.5 s above, about 5.8 s have passed since the shield was raised, and it must be down
  // by now.
  StepSeconds(5.3);
  EXPECT_FALSE(object.activeInHierarchy());
  EXPECT_TRUE(shield->shieldOff[0]->isPlaying());
  EXPECT_EQ(bloom->playCount(), 2) << "the bloom again as the shield falls";

  // The pool may hand out the same object again, so the first bullet's state is checked before
  // this one is fired.
  GameObject& unshielded = EnemyBullet();
  StepSeconds(0.5);
  EXPECT_TRUE(unshielded.activeSelf()) << "without the shield an enemy bullet flies on";
}

}  // namespace

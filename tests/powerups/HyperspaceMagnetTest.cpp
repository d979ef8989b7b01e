#include <gtest/gtest.h>

#include "assets/SoundNames.h"
#include "platform/core/Math.h"
#include "powerups/HyperSpace.h"
#include "powerups/Magnet.h"
#include "powerups/MagnetPowerUp.h"
#include "powerups/PowerUpField.h"
#include "powerups/StarSucker.h"
#include "support/SoundProbe.h"

using namespace platform;
using namespace quorvel;

namespace {

// The field with a hyperspace power-up (east button) and an owned magnet (left shoulder),
// whose ring grows 4 a second up to 8 and fades over its last 2.
class HyperspaceMagnetTest : public poweruptest::PowerUpField {
 public:
  HyperspaceMagnetTest() {
    engine.RegisterTemplate("Magnet", [](GameObject& o) {
      GameObject& sprite =
          o.scene().CreateObject(std::string(Magnet::kSpriteChild), &o.transform());
      sprite.AddComponent<SpriteRenderer>().color = Color(0.2f, 0.6f, 1.0f, 1.0f);
      auto& m = o.AddComponent<Magnet>();
      m.rangeSpeed = 4;
      m.rangeMax = 8;
      m.fadeRange = 2;
    });
    AddPool(PoolObjectType::Magnet, "Magnet", 2, "Power-ups");
    Open();
    hyper->impulseForce = 3;
    jump = &AddPowerUp<HyperSpace>(0);
    jump->hyper = hyper;
    profile->magnet = true;
    magnet = &AddPowerUp<MagnetPowerUp>(100);
    magnet->player = &ship->transform();
    magnet->rb = body;
  }

  void PressJump() { Press(GamepadButton::East); }
  void PressMagnet() { Press(GamepadButton::LeftShoulder); }
  [[nodiscard]] bool Hidden() const { return !hull->enabled(); }
  // Lets a started jump run to its end, the ship back in view and at rest.
  void LandJump() {
    StepSeconds(4);
    ASSERT_FALSE(Hidden());
    body->SetVelocity({0, 0});
  }
  // An object that a ring may pull, whatever its tag.
  StarSucker& Pullable(Vector3 at) {
    GameObject& o = scene->CreateObject("Pullable");
    o.tag = std::string(Tags::kHazard);
    o.transform().SetPosition(at);
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().SetRadius(0.3f);
    auto& s = o.AddComponent<StarSucker>();
    s.force = 1;
    s.increaseBySeconds = 1;
    s.SetEnabled(false);
    return s;
  }
  Magnet* LiveRing() {
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Untagged"))
      if (auto* m = o->GetComponent<Magnet>()) return m;
    return nullptr;
  }

  HyperSpace* jump = nullptr;
  MagnetPowerUp* magnet = nullptr;
};

// One press: whether a jump starts (one impulse, never two) and whether the meter is spent.
TEST_F(HyperspaceMagnetTest, OnePressOfHyperspace) {
  struct Case {
    const char* name;
    bool armed;
    float meter;
    bool jumps, spends;
  };
  const Case cases[] = {
      {"first press after load, empty meter", true, 0, true, false},
      {"armed, full meter", true, 100, true, true},
  };
  magnet->bar.powerUpAmount = 0;  // no other meter re-arms the jump here
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hyper->triggerHyperspace = !c.armed;
    jump->bar.powerUpAmount = c.meter;
    PressJump();
    EXPECT_EQ(hyper->triggerHyperspace, true);
    const float oneImpulse = hyper->impulseForce / body->mass();
    EXPECT_NEAR(body->velocity().magnitude(), c.jumps ? oneImpulse : 0.0f, 1e-4);
    EXPECT_EQ(jump->bar.powerUpAmount, c.spends ? 0.0f : c.meter);
    LandJump();
  }
}

TEST_F(HyperspaceMagnetTest, AnUnarmedShipDoesNotJumpButAFullMeterIsStillSpent) {
  hyper->triggerHyperspace = true;
  jump->bar.powerUpAmount = 100;  // full, but its frame of re-arming has not come yet
  jump->CheckIfWeCanTrigger();
  EXPECT_EQ(jump->bar.powerUpAmount, 0.0f);
  StepSeconds(0.5);
  EXPECT_FALSE(Hidden());
  EXPECT_EQ(body->velocity().magnitude(), 0.0f);
}

TEST_F(HyperspaceMagnetTest, AfterAJumpAnyFullMeterReArmsTheShipsOwnRoad) {
  struct Case {
    const char* name;
    bool lockedFullMeter;
    bool jumpsAgain;
  };
  const Case cases[] = {
      {"locked magnet full", true, true},
      {"no full meter", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile->magnet = false;
    magnet->bar.powerUpAmount = c.lockedFullMeter ? 100 : 10;
    hyper->triggerHyperspace = false;
    PressJump();
    LandJump();
    PressJump();
    StepSeconds(0.5);
    EXPECT_EQ(Hidden(), c.jumpsAgain);
    EXPECT_EQ(jump->bar.powerUpAmount, 0.0f) << "the hyperspace meter was never needed";
    LandJump();
  }
}

TEST_F(HyperspaceMagnetTest, MagnetStopsTheShipAndDropsARingWhereItWas) {
  ship->transform().SetPosition({0, 0, 0});
  body->SetVelocity({3, 1});
  const int idle = Idle(PoolObjectType::Magnet);
  PressMagnet();
  EXPECT_EQ(body->velocity().magnitude(), 0.0f);
  EXPECT_EQ(magnet->bar.powerUpAmount, 0.0f);
  EXPECT_EQ(testsupport::SoundSource(SoundNames::kMagnet).playCount(), 1);
  EXPECT_EQ(Idle(PoolObjectType::Magnet), idle - 1);
  Magnet* ring = LiveRing();
  ASSERT_NE(ring, nullptr);
  EXPECT_LT(ring->transform().position().magnitude(), 0.1f);

  // The ring stays put while the ship moves off.
  ship->transform().SetPosition({30, 30, 0});
  Step(8);
  EXPECT_LT(ring->transform().position().magnitude(), 0.1f);
}

TEST_F(HyperspaceMagnetTest, RingPullsWhatItReachesOnceThenGoesBack) {
  ship->transform().SetPosition({0, 0, 0});
  StarSucker& near = Pullable({2, 0, 0});  // reached at a size of about 3.4, near 0.85 s
  StarSucker& far = Pullable({9, 0, 0});   // beyond the largest ring
  const int idle = Idle(PoolObjectType::Magnet);
  PressMagnet();
  Magnet* ring = LiveRing();
  ASSERT_NE(ring, nullptr);
  ship->transform().SetPosition({30, 30, 0});
  near.transform().SetPosition({2, 0, 0});

  StepSeconds(0.5);
  EXPECT_FALSE(near.enabled());
  const size_t handled = ring->hazards.size();  // the ship's hull, met where it was
  StepSeconds(0.5);
  EXPECT_TRUE(near.enabled());
  EXPECT_EQ(ring->hazards.size(), handled + 1);

  // Still in the ring later: handled once, never switched off by it.
  near.SetEnabled(false);
  near.transform().SetPosition({1, 0, 0});
  StepSeconds(0.25);
  EXPECT_FALSE(near.enabled());

  StepSeconds(1);  // past 2 s: the end
  EXPECT_EQ(Idle(PoolObjectType::Magnet), idle);
  EXPECT_FALSE(ring->gameObject().activeSelf());
  EXPECT_EQ(ring->range, 0.0f);
  EXPECT_TRUE(ring->hazards.empty());
  EXPECT_EQ(ring->magnetTransform->localScale().x, 0.0f);
  EXPECT_FALSE(far.enabled());
}

TEST_F(HyperspaceMagnetTest, RingFadesOverItsLastStretch) {
  struct Case {
    float fadeRange;
  };
  for (const Case c : {Case{2}, Case{0}}) {
    SCOPED_TRACE(testing::Message() << "fadeRange " << c.fadeRange);
    magnet->bar.powerUpAmount = 100;
    PressMagnet();
    Magnet* ring = LiveRing();
    ASSERT_NE(ring, nullptr);
    ring->fadeRange = c.fadeRange;
    float lowest = 1;
    while (ring->gameObject().activeSelf()) {
      Step(1);
      const float a = ring->pulseRenderer->color.a;
      lowest = std::min(lowest, a);
      if (ring->range <= 6 || c.fadeRange == 0) {
        ASSERT_EQ(a, 1.0f) << "range " << ring->range;
      } else {
        ASSERT_NEAR(a, (8 - ring->range) / 2, 1e-5) << "range " << ring->range;
      }
      EXPECT_EQ(ring->pulseRenderer->color.g, 0.6f) << "only the alpha changes";
    }
    if (c.fadeRange == 0)
      EXPECT_EQ(lowest, 1.0f);
    else
      EXPECT_LT(lowest, 0.1f);
    ring->fadeRange = 2;
  }
}

}  // namespace

/*
 * Runs four small bullet and camera components in a live scene and checks what they leave behind
 * after a counted number of frames. Each test builds its own objects, advances the scene with
 * Step, then reads a transform, a material value, a list of senders or an impulse source. A plain
 * Step is 1/64 s of game time, so the expected numbers follow from frame counts. The time scale is
 * shared static state, so a test that pauses it sets it back to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hazards/BulletColisions.h"
#include "hazards/BulletPingPongEffect.h"
#include "hazards/ImpulseShaker.h"
#include "hazards/RotationOfBullet.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ImpulseSource.h"
#include "platform/render/Material.h"
#include "services/Tags.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

constexpr float kNear = 1e-4f;

using BulletCompanionsTest = testsupport::EngineFixture;

// The orbiting child keeps its distance, turns with its path, follows its bullet and stands
// still while paused.
TEST_F(BulletCompanionsTest, RotationOfBulletCirclesTheParentOnScaledTime) {
  // The parent sits off the origin, so an orbit around the world centre would not pass for an
  // orbit around the bullet.
  GameObject& bullet = scene->CreateObject("Bullet");
  bullet.transform().SetPosition({2, 1});
  GameObject& orbiter = scene->CreateObject("Orbiter");
  orbiter.transform().SetParent(&bullet.transform());
  orbiter.transform().SetLocalPosition({1, 0, 0.5f});
  orbiter.AddComponent<RotationOfBullet>().rotationSpeed = 90;

  Step(64);  // one second: a quarter turn
  // 90 degrees per second for 64 frames turns the offset (1, 0) into (0, 1), and the parent at (2,
  // 1) brings that to (2, 2).
  Vector3 p = orbiter.transform().position();
  EXPECT_NEAR(p.x, 2, kNear);
  EXPECT_NEAR(p.y, 2, kNear);
  EXPECT_NEAR(p.z, 0.5f, kNear) << "depth kept";
  EXPECT_NEAR(orbiter.transform().rotation(), 90, kNear);

  // Moving the parent during the pause separates the two effects: the offset (0, 1) has to arrive
  // at (-3, 1) with no further turn.
  bullet.transform().SetPosition({-3, 0});
  Time::SetTimeScale(0);
  Step(32);
  p = orbiter.transform().position();
  EXPECT_NEAR(p.x, -3, kNear) << "carried along, not turned while paused";
  EXPECT_NEAR(p.y, 1, kNear);
  Time::SetTimeScale(1);
  // 128 frames are 2 s or 180 degrees, which flips the offset from (0, 1) to (0, -1).
  Step(128);  // two more quarter turns
  p = orbiter.transform().position();
  EXPECT_NEAR(p.x, -3, kNear);
  EXPECT_NEAR(p.y, -1, kNear);
  Time::SetTimeScale(1);
}

TEST_F(BulletCompanionsTest, BulletPingPongEffectPulsesTheSharedMaterial) {
  auto material = std::make_shared<Material>();
  // Both effects write the same property of one material. They start together with equal settings,
  // so the last writer leaves the same value as the first; a sum of the two would show up as
  // double.
  for (const char* name : {"First", "Second"}) {
    auto& pulse = scene->CreateObject(name).AddComponent<BulletPingPongEffect>();
    pulse.material = material;
    pulse.maxValue = 2;
    pulse.propertyName = "_Glow";
    pulse.duration = 0.5f;
  }
  // value over game time: up to 2 in 0.5 s, down in the next 0.5 s, again.
  struct Sample {
    int frames;  // frames of 1/64 s to step before reading
    float value;
  };
  // The frame counts add up: reads fall at 0.25, 0.5, 0.625, 1 and 1.25 s. At 0.625 s the value
  // has come down for 0.125 s at 4 per second, from 2 to 1.5.
  const Sample samples[] = {{16, 1}, {16, 2}, {8, 1.5f}, {24, 0}, {16, 1}};
  for (const Sample& s : samples) {
    Step(s.frames);
    SCOPED_TRACE(Time::time());
    EXPECT_NEAR(material->GetFloat("_Glow"), s.value, kNear);
  }
  Time::SetTimeScale(0);
  // On unscaled time these 20 frames would carry the value from 1 to 1.75.
  Step(20);
  EXPECT_NEAR(material->GetFloat("_Glow"), 1, kNear) << "game time stands still while paused";
  Time::SetTimeScale(1);
}

TEST_F(BulletCompanionsTest, BulletColisionsReportsOnlyItsTag) {
  GameObject& bullet = scene->CreateObject("Bullet");
  bullet.AddComponent<Rigidbody2D>();
  bullet.AddComponent<CircleCollider2D>().SetTrigger(true);
  auto& report = bullet.AddComponent<BulletColisions>();
  report.colideWith = std::string(Tags::kPlayer);
  std::vector<const BulletColisions*> senders;
  report.OnImpact.AddListener([&](BulletColisions& sender, const BulletColisions::EventArgs&) {
    senders.push_back(&sender);
  });

  struct Case {
    std::string_view tag;
    size_t impacts;
  };
  const Case cases[] = {{Tags::kHazard, 0}, {Tags::kPlayer, 1}, {Tags::kShied, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    senders.clear();
    // Neither object is given a position, so the two overlap from the start and no movement is
    // needed for a contact.
    GameObject& other = scene->CreateObject("Other");
    other.tag = std::string(c.tag);
    other.AddComponent<Rigidbody2D>();
    other.AddComponent<CircleCollider2D>().SetTrigger(true);
    Step(4);
    EXPECT_EQ(senders.size(), c.impacts);
    for (const BulletColisions* sender : senders) EXPECT_EQ(sender, &report);
    // The old target goes and two frames pass before the next row clears the list, so its contacts
    // cannot be counted there.
    Destroy(other);
    Step(2);
  }
}

TEST_F(BulletCompanionsTest, ImpulseShakerJoltsTheRigAlongTheGivenVelocity) {
  GameObject& rig = scene->CreateObject("Rig");
  rig.AddComponent<Camera>();
  auto& source = rig.AddComponent<ImpulseSource>();
  auto& shaker = rig.AddComponent<ImpulseShaker>();
  shaker.shakeIntensity = 0.5f;
  // Instance is set as soon as the component is added, while the impulse reference is filled only
  // by the first frame below.
  EXPECT_EQ(ImpulseShaker::Instance.get(), &shaker);
  Step(1);
  ASSERT_EQ(shaker.impulse, &source) << "found on the first frame";

  shaker.Shaker({0, 2, 0});
  EXPECT_EQ(source.defaultVelocity, Vector3(0, 2, 0));
  EXPECT_EQ(source.activeImpulses(), 1);
  float along = 0, across = 0;
  // The offset changes from frame to frame, so the loop keeps the largest size seen on each axis.
  // Velocity 2 times intensity 0.5 bounds it at 1.
  for (int i = 0; i < 16; ++i) {
    Step(1);
    along = std::max(along, std::fabs(source.currentOffset().y));
    across = std::max(across, std::fabs(source.currentOffset().x));
  }
  EXPECT_GT(along, 0.5f) << "the jolt reaches most of velocity x intensity";
  EXPECT_LE(along, 1 + kNear) << "and never more";
  EXPECT_LT(across, along / 2) << "mostly along the velocity";
  StepSeconds(2);
  EXPECT_EQ(source.activeImpulses(), 0) << "it settles";
  EXPECT_EQ(source.currentOffset(), Vector2(0, 0));

  // A rig without a source is a scene error: the call stops there and is reported.
  GameObject& bare = scene->CreateObject("Bare rig");
  auto& lonely = bare.AddComponent<ImpulseShaker>();
  EXPECT_EQ(ImpulseShaker::Instance.get(), &lonely) << "the last one created wins";
  Step(1);
  EXPECT_THROW(lonely.Shaker({1, 0, 0}), MissingReference);
}

}  // namespace

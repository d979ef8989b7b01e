#include "hazards/BossShoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/SoundNames.h"
#include "hazards/BossFixture.h"
#include "support/SoundProbe.h"

using namespace platform;
using namespace quorvel;
using State = BossShoot::BurgerState;

namespace {

// A switched-off gun with its muzzles: 0.5 s cooldown, 0.25 s pauses.
class BossShootTest : public bosstest::BossFixture {
 public:
  BossShootTest() { Built(); }
  BossShoot& Gun(int burstTimes, int muzzles) {
    GameObject& boss = scene->CreateObject("Boss");
    boss.transform().SetPosition({1, 2, 0});
    auto& gun = boss.AddComponent<BossShoot>();
    gun.SetEnabled(false);
    gun.burgerCooldown = 0.5f;
    gun.burstShoot = 0.25f;
    gun.burstTimes = burstTimes;
    for (int i = 0; i < muzzles; ++i) {
      Transform& m = scene->CreateObject("Muzzle", &boss.transform()).transform();
      m.SetPosition({static_cast<float>(i) - 3, 5, 0});
      m.SetRotation(30.0f * static_cast<float>(i));
      gun.bulletPoints.push_back(&m);
    }
    Step(1);
    return gun;
  }
  // Steps to `t` seconds after the gun was switched on.
  void StepTo(double t) {
    const int frames = static_cast<int>(t / kFrame + 0.5) - elapsed_;
    Step(frames);
    elapsed_ += frames;
  }
  void Restart() { elapsed_ = 0; }

 private:
  int elapsed_ = 0;
};

// Bullets out at each moment (sampled away from the frames where something happens): volleys
// at 0.5, 0.75 and 1.0 s, idle from 1.25 s, and the cooldown counted again only from there.
TEST_F(BossShootTest, VolleysAndCooldownsFollowTheTimeline) {
  struct Sample {
    double t;
    size_t bullets;
    State state;
  };
  BossShoot& gun = Gun(3, 2);
  gun.SetEnabled(true);
  for (const Sample& s : std::vector<Sample>{{0.4, 0, State::Idle},
                                             {0.6, 2, State::Shooting},
                                             {0.9, 4, State::Shooting},
                                             {1.1, 6, State::Shooting},
                                             {1.6, 6, State::Idle},
                                             {1.8, 8, State::Shooting},
                                             {2.4, 12, State::Shooting},
                                             {2.6, 12, State::Idle}}) {
    StepTo(s.t);
    EXPECT_EQ(Shots().size(), s.bullets) << "at " << s.t << " s";
    EXPECT_EQ(gun.burgerState, s.state) << "at " << s.t << " s";
  }
}

TEST_F(BossShootTest, EachMuzzleFiresFromItsPlaceWithASound) {
  BossShoot& gun = Gun(1, 3);
  Hush();
  gun.SetEnabled(true);
  StepTo(0.6);
  const std::vector<GameObject*> shots = Shots();
  ASSERT_EQ(shots.size(), 3u);
  for (const Transform* muzzle : gun.bulletPoints) {
    const auto there = std::count_if(shots.begin(), shots.end(), [&](const GameObject* o) {
      return o->transform().position() == muzzle->position() &&
             std::fabs(o->transform().rotation() - muzzle->rotation()) < 1e-3f;
    });
    EXPECT_EQ(there, 1) << "muzzle at x " << muzzle->position().x;
  }
  EXPECT_TRUE(Playing(SoundNames::kBossShoot));
  EXPECT_EQ(testsupport::SoundSource(SoundNames::kBossShoot).playCount(), 3) << "one per bullet";
}

// No volleys means an empty sequence and the cooldown at once; no muzzles mean silent volleys
// whose pauses still hold the gun in its sequence.
TEST_F(BossShootTest, EmptySequencesAndMuzzlelessGuns) {
  BossShoot& none = Gun(0, 2);
  Hush();
  none.SetEnabled(true);
  StepTo(0.6);
  EXPECT_EQ(none.burgerState, State::Idle);
  EXPECT_LT(none.burgerTime, 0.2f);  // counting again since 0.5 s
  EXPECT_TRUE(Shots().empty());
  none.SetEnabled(false);

  BossShoot& bare = Gun(2, 0);
  Restart();
  bare.SetEnabled(true);
  StepTo(0.6);
  EXPECT_EQ(bare.burgerState, State::Shooting);
  StepTo(1.1);
  EXPECT_EQ(bare.burgerState, State::Idle);
  EXPECT_TRUE(Shots().empty());
  EXPECT_FALSE(Playing(SoundNames::kBossShoot));
}

TEST_F(BossShootTest, APauseStopsTheCooldownAndThePauses) {
  BossShoot& gun = Gun(2, 1);
  gun.SetEnabled(true);
  StepTo(0.4);
  Time::SetTimeScale(0);
  Step(200);
  EXPECT_TRUE(Shots().empty());
  Time::SetTimeScale(1);
  StepTo(0.6);
  EXPECT_EQ(Shots().size(), 1u);
  Time::SetTimeScale(0);
  Step(200);
  EXPECT_EQ(Shots().size(), 1u);
  Time::SetTimeScale(1);
  StepTo(0.9);
  EXPECT_EQ(Shots().size(), 2u);
}

// Switched off mid-sequence, the gun fires the rest but starts no new one; deactivating the
// boss ends a sequence at once.
TEST_F(BossShootTest, SwitchingOffLetsTheSequenceEndAndDeactivationCutsIt) {
  BossShoot& gun = Gun(3, 1);
  gun.SetEnabled(true);
  StepTo(0.6);
  gun.SetEnabled(false);
  StepTo(3.0);
  EXPECT_EQ(Shots().size(), 3u);
  EXPECT_EQ(gun.burgerState, State::Idle);

  ClearShots();
  gun.SetEnabled(true);
  Restart();
  StepTo(0.6);
  ASSERT_EQ(Shots().size(), 1u);
  gun.gameObject().SetActive(false);
  StepTo(3.0);
  EXPECT_EQ(Shots().size(), 1u);
}

}  // namespace

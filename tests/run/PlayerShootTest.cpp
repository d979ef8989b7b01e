/*
 * Observes the gun through the bullets that leave a small hand-built pool. ShotMarker sits on the
 * bullet template and appends a bullet's x to the fixture's list when the bullet is enabled, and
 * ShotFrames compares the size of that list around each frame to learn when a shot came out. Fire
 * sets a virtual button that stays as set until the next call, so holds and presses are scripted
 * frame by frame. The ship's renderer stands for being hidden in hyperspace.
 */
#include "run/PlayerShoot.h"

#include <gtest/gtest.h>

#include "platform/input/GenericGamepad.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"
#include "progress/PreferenceKeys.h"
#include "run/PlayerHyperspace.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"
#include "support/InputFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

// Writes where each bullet was placed when it came out.
class ShotMarker : public Component {
 public:
  // Static because the pool creates the bullets from a template and the test never gets to hand a
  // marker its list. While it is null, nothing is recorded.
  static inline std::vector<float>* placed = nullptr;
  void OnEnable() override {
    // Runs on enabling, so a pooled bullet that is used again is recorded again. The x is right
    // only if the bullet is placed before it is switched on.
    if (placed) placed->push_back(transform().position().x);
  }
};

class PlayerShootTest : public testsupport::InputFixture {
 public:
  PlayerShootTest() {
    Preferences::Open(::testing::TempDir() + "/shoot-prefs");
    // Clears what an earlier test stored, since a leftover fire type would change the mode the gun
    // starts in.
    Preferences::DeleteAll();
    ShotMarker::placed = &placed;
    engine.RegisterTemplate("Player Bullets", [](GameObject& b) { b.AddComponent<ShotMarker>(); });
    GameObject& pool = scene->CreateObject("Pool");
    auto& pooler = pool.AddComponent<ObjectPooler>();
    pool.AddComponent<Spawner>();
    PoolGroups group;
    PoolInfo info;
    info.type = PoolObjectType::Player_Bullets;
    info.amount = 20;
    info.template_ = "Player Bullets";
    info.container = &scene->CreateObject("Bullets").transform();
    group.poolInfo.push_back(info);
    pooler.poolGroups.push_back(group);

    GameObject& ship = scene->CreateObject("Ship");
    hull = &ship.AddComponent<SpriteRenderer>();
    hyper = &ship.AddComponent<PlayerHyperspace>();
    hyper->sr = {hull};
    shoot = &ship.AddComponent<PlayerShoot>();
    shoot->hyperSpace = hyper;
    // Six frames are 0.09375 s, still short of 0.1 s; seven are 0.109375 s.
    shoot->fireRateInternal = 0.1f;  // 7 frames of 1/64 s
    // Makes a child of the ship at the given x. The ship stays at the origin, so a recorded x
    // tells which muzzle fired: -1 left, 0 single, 1 right.
    auto muzzle = [&](const char* name, float x) {
      GameObject& m = scene->CreateObject(name, &ship.transform());
      m.transform().SetLocalPosition({x, 0, 0});
      return &m.transform();
    };
    shoot->bulletPosition = muzzle("Muzzle", 0);
    shoot->doublePosition = {muzzle("Left", -1), muzzle("Right", 1)};
    shoot->bulletSingleCore =
        &scene->CreateObject("Burst", &ship.transform()).AddComponent<ParticleSystem>();
    Step(1);  // first frame: pool fill, the gun reads "FireType"
  }
  ~PlayerShootTest() override {
    // The list is a member of this fixture, so the static pointer must not outlive it.
    ShotMarker::placed = nullptr;
    Preferences::Close();
  }

  void Fire(bool down) { GenericGamepad::SetVirtualButton(1, GamepadButton::West, down); }
  // Frames (from 1) in which shots came out, over n frames with the button held as given.
  std::vector<int> ShotFrames(int frames, const std::function<void(int)>& script = {}) {
    std::vector<int> out;
    for (int f = 1; f <= frames; ++f) {
      // The script runs before the frame is stepped, so a button change for frame f is seen by
      // that frame's update.
      if (script) script(f);
      size_t before = placed.size();
      Step(1);
      // A double shot adds two entries but counts as one shot frame.
      if (placed.size() > before) out.push_back(f);
    }
    return out;
  }

  std::vector<float> placed;
  SpriteRenderer* hull = nullptr;
  PlayerHyperspace* hyper = nullptr;
  PlayerShoot* shoot = nullptr;
};

TEST_F(PlayerShootTest, ManualFireDropsPressesWhileCooling) {
  shoot->ChangeFireTypeManual();
  // Presses on frames 1, 4, 7 and 9: the shot of frame 1 cools until frame 7's update, which
  // comes after that frame's press.
  auto shots = ShotFrames(10, [&](int f) { Fire(f == 1 || f == 4 || f == 7 || f == 9); });
  EXPECT_EQ(shots, (std::vector<int>{1, 9}));
}

TEST_F(PlayerShootTest, AutomaticFireRepeatsOncePerPeriodWhileHeld) {
  shoot->ChangeFireTypeAutomatic();
  // Shots follow 7 frames apart: 1, 8, 15. The next would fall on frame 22, but the button is up
  // from frame 17.
  auto shots = ShotFrames(20, [&](int f) { Fire(f <= 16); });
  EXPECT_EQ(shots, (std::vector<int>{1, 8, 15}));
}

TEST_F(PlayerShootTest, HiddenShipIgnoresThePressAndReleasesAHeldFire) {
  shoot->ChangeFireTypeAutomatic();
  auto shots = ShotFrames(12, [&](int f) {
    Fire(true);
    // The cooldown of the first shot would allow another on frame 8, while the ship is hidden.
    // From frame 10 the ship is visible with the button still down, and still nothing may fire.
    if (f == 3) hull->SetEnabled(false);  // vanished into hyperspace
    if (f == 10) hull->SetEnabled(true);
  });
  EXPECT_EQ(shots, (std::vector<int>{1})) << "the hold ends in hyperspace until the next press";
  // One frame with the button up, so that the next Fire(true) counts as a new press.
  Fire(false);
  Step(1);
  EXPECT_EQ(ShotFrames(2, [&](int) { Fire(true); }), (std::vector<int>{1}));
}

TEST_F(PlayerShootTest, PausedCooldownDoesNotAdvance) {
  shoot->ChangeFireTypeManual();
  Time::SetTimeScale(0);
  // 30 frames are about 0.47 s, more than four cooldowns if time ran. The first press fires
  // because the gun is ready; the later ones meet a cooldown that never ends.
  auto shots = ShotFrames(30, [&](int f) { Fire(f % 2 == 1); });
  EXPECT_EQ(shots, (std::vector<int>{1}));
  Time::SetTimeScale(1);
}

TEST_F(PlayerShootTest, DoubleShotSpawnsTwoInMuzzleOrder) {
  shoot->ChangeFireTypeManual();
  shoot->SetDoubleShoot();
  Fire(true);
  Step(1);
  EXPECT_EQ(placed, (std::vector<float>{-1, 1}));
  shoot->SetSingleShoot();
  Fire(false);
  // Longer than the 0.1 s cooldown; otherwise the next manual press would be dropped.
  StepSeconds(0.2);
  Fire(true);
  Step(1);
  EXPECT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed.back(), 0);
}

TEST_F(PlayerShootTest, AMissingDoubleMuzzleIsALoggedMissingReference) {
  shoot->ChangeFireTypeManual();
  shoot->SetDoubleShoot();
  // The left muzzle at index 0 is still there, yet no bullet may come out: the shot fails as a
  // whole and not after its first half.
  shoot->doublePosition.resize(1);
  Fire(true);
  Step(1);
  EXPECT_TRUE(placed.empty());
  EXPECT_EQ(Log::CountContaining("index 1 out of range (size 1)"), 1);
}

TEST_F(PlayerShootTest, FireTypePreferenceSetsTheModeOnTheFirstFrame) {
  struct Case {
    int stored;
    PlayerShoot::FireState scene, expect;
  };
  // A stored 0 means automatic and 1 manual, and another number such as 7 leaves the scene's mode
  // alone. For 0 and 1 the scene starts in the opposite mode, so the change is visible.
  for (Case c : {Case{0, PlayerShoot::FireState::Manual, PlayerShoot::FireState::Automatic},
                 Case{1, PlayerShoot::FireState::Automatic, PlayerShoot::FireState::Manual},
                 Case{7, PlayerShoot::FireState::Automatic, PlayerShoot::FireState::Automatic}}) {
    Preferences::SetInt(PreferenceKeys::kFireType, c.stored);
    // A new gun for each case, because the preference is read on a gun's first frame and the
    // fixture's own gun is past that.
    auto& gun = scene->CreateObject("Gun").AddComponent<PlayerShoot>();
    gun.hyperSpace = hyper;
    gun.state = c.scene;
    Step(2);
    EXPECT_EQ(gun.state, c.expect) << c.stored;
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>

#include "hazards/BulletTrajectory.h"
#include "platform/input/GenericGamepad.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "scenes/MainGameScene.h"
#include "scenes/Scenes.h"
#include "services/Tags.h"
#include "support/InputFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

// Loads the real "MainGame" headless, with its own data folder.
class MainGameFlightTest : public testsupport::InputFixture {
 public:
  MainGameFlightTest() {
    dir = std::filesystem::path(::testing::TempDir()) / "quorvel-flight";
    std::filesystem::remove_all(dir);
    DataDirectory::Set(dir);
    Preferences::Open(dir);
    RegisterScenes(engine);
    engine.LoadSceneNow(kMainGameScene);
    ship = engine.activeScene()->FindWithTag(Tags::kPlayer);
  }
  ~MainGameFlightTest() override {
    engine.Shutdown();
    Preferences::Close();
    DataDirectory::Set({});
  }

  int BulletsOut() const {
    int n = 0;
    for (const auto& o : engine.activeScene()->objects())
      n += o->name == std::string(kPlayerBulletsTemplate) + "(Clone)" && o->activeInHierarchy();
    return n;
  }

  std::filesystem::path dir;
  GameObject* ship = nullptr;
};

TEST_F(MainGameFlightTest, ShipTurnsThrustsAndFiresBulletsThatComeBack) {
  ASSERT_NE(ship, nullptr);
  Step(30);  // past the first frame's set-up
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);

  const int pad = 3;
  GenericGamepad::SetVirtualStick(pad, {1, 0});
  GenericGamepad::SetVirtualButton(pad, GamepadButton::South, true);
  Step(60);
  EXPECT_NEAR(ship->transform().rotation(), -90, 0.01) << "nose to the right";
  EXPECT_GT(ship->GetComponent<Rigidbody2D>()->velocity().x, 3) << "thrust along the nose";
  GenericGamepad::SetVirtualButton(pad, GamepadButton::South, false);

  // The default fire mode is one shot per press.
  int peak = 0;
  for (int i = 0; i < 10; ++i) {
    GenericGamepad::SetVirtualButton(pad, GamepadButton::West, true);
    Step(1);
    GenericGamepad::SetVirtualButton(pad, GamepadButton::West, false);
    Step(15);
    peak = std::max(peak, BulletsOut());
  }
  EXPECT_GE(peak, 3) << "several bullets in flight";
  Step(120);
  EXPECT_EQ(BulletsOut(), 0) << "every bullet went back to the pool";
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

}  // namespace

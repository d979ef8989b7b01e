#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "hazards/AsteroidHealth.h"
#include "platform/core/Log.h"
#include "platform/input/GenericGamepad.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"
#include "powerups/SeismicChargePowerUp.h"
#include "powerups/SingularityPowerUp.h"
#include "progress/DataPersistenceManager.h"
#include "progress/FileDataHandler.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"
#include "scenes/HazardSetup.h"
#include "scenes/SceneHarness.h"
#include "services/PoolObjectType.h"
#include "services/Spawner.h"
#include "services/Tags.h"
#include "shop/Customizer.h"

using namespace platform;
using namespace quorvel;

namespace {

// "MainGame" loaded over a save file that the test writes first.
class MainGameShopTest : public scenetest::SceneHarness {
 public:
  // Each test its own data folder: the tests may run side by side.
  MainGameShopTest()
      : SceneHarness(std::string("shop-") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void LoadWith(const GameData& record) {
    FileDataHandler(dir.string(), std::string(DataPersistenceManager::kSaveFileName), false, "")
        .Save(record);
    Load();
    Step(40);  // past the stored looks at 0.5 s
  }
  template <class T>
  T* One() {
    for (const auto& o : scene().objects())
      if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  // An object by name, active or not.
  GameObject& Named(const std::string& name) {
    for (const auto& o : scene().objects())
      if (o->name == name) return *o;
    throw std::runtime_error("no object " + name);
  }
  SpriteRenderer* Picture(const std::string& object) {
    return Named(object).GetComponent<SpriteRenderer>();
  }
};

TEST_F(MainGameShopTest, StarsFromTheSaveBuyAndApplyPurpleAndTheRocketThroughTheShop) {
  GameData record;
  record.stars = 260;
  LoadWith(record);
  OpenPage("SHOP");
  Tap("Item NEBULA");
  Tap("Action Button");  // Obtain: 50 stars
  Tap("Action Button");  // Apply
  Tap("Item ROCKET");
  Tap("Action Button");  // Obtain: 150 stars
  Tap("Action Button");  // Apply

  auto* looks = One<Customizer>();
  ASSERT_NE(looks, nullptr);
  EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kRadiance), 3);
  EXPECT_EQ(Find("Shop Stars")->transform().Find("Amount")->gameObject().GetComponent<Text>()->text,
            "60");
  const std::string file = SaveFileText();
  EXPECT_NE(file.find("\"purple\": true"), std::string::npos) << file;
  EXPECT_NE(file.find("\"rocket\": true"), std::string::npos);
  EXPECT_NE(file.find("\"stars\": 60"), std::string::npos);

  // The ship, seen as a run starts: the rocket alone, in purple.
  OpenPage("PLAY");
  Tap("Start Button");
  ASSERT_NE(scene().FindWithTag(Tags::kPlayer), nullptr);
  EXPECT_TRUE(Find("Rocket Skin")->activeInHierarchy());
  for (const char* other : {"Hull", "Galaga Skin", "Tie Skin"}) {
    GameObject* o = Find(other);
    EXPECT_TRUE(o == nullptr || !o->activeInHierarchy()) << other;
  }
  EXPECT_EQ(Picture("Rocket Skin")->sharedMaterial, looks->purple.materialShip);
  EXPECT_EQ(Find("Flame")->GetComponent<SpriteRenderer>()->color, looks->purple.spriteColor);
  EXPECT_EQ(Find("Score")->GetComponent<Text>()->color, looks->purple.spriteColor);
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

// The stored set comes back at the next load; the applied skin does not.
TEST_F(MainGameShopTest, TheColourSetSurvivesAReloadAndTheSkinDoesNot) {
  GameData record;
  record.stars = 200;
  LoadWith(record);
  OpenPage("SHOP");
  for (const char* item : {"Item TOXIC", "Item CLAW"}) {
    Tap(item);
    Tap("Action Button");
    Tap("Action Button");
  }
  Load();
  Step(40);
  auto* looks = One<Customizer>();
  EXPECT_EQ(Picture("Hull")->sharedMaterial, looks->green.materialShip);
  EXPECT_FALSE(Named("Galaga Skin").activeSelf());
  EXPECT_TRUE(Named("Hull").activeSelf()) << "the scene's own skin again";
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

// A run with both bought: the charge and the black hole fired from the pad into rocks placed
// around the ship.
class MainGamePowerUpTest : public MainGameShopTest {
 public:
  MainGamePowerUpTest() = default;

  std::vector<AsteroidHealth*> RocksAround(Vector2 centre, float radius, int count) {
    std::vector<AsteroidHealth*> rocks;
    GameObject& spot = scene().CreateObject("Spot");
    for (int i = 0; i < count; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      spot.transform().SetPosition(
          {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0});
      GameObject* o = Spawner::Instance->SpawnFromCertainPosition(PoolObjectType::Yellow_Asteroid,
                                                                  spot.transform());
      if (!o) continue;
      o->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
      rocks.push_back(o->GetComponent<AsteroidHealth>());
    }
    return rocks;
  }
  // Steps `frames` frames holding the rocks where they were put until each is destroyed (a
  // destroyed rock may come back from the pool for a wave), and counts the destroyed ones.
  int StepAndCount(const std::vector<AsteroidHealth*>& rocks, int frames) {
    std::vector<Vector3> at;
    std::vector<bool> gone(rocks.size(), false);
    for (AsteroidHealth* r : rocks) at.push_back(r->transform().position());
    for (int f = 0; f < frames; ++f) {
      Step(1);
      for (std::size_t i = 0; i < rocks.size(); ++i) {
        if (gone[i]) continue;
        if (rocks[i]->state == AsteroidHealth::State::Destroyed) {
          gone[i] = true;
          continue;
        }
        rocks[i]->transform().SetPosition(at[i]);
        rocks[i]->gameObject().GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
      }
    }
    return static_cast<int>(std::count(gone.begin(), gone.end(), true));
  }
  void Press(GamepadButton b) {
    constexpr int kPad = 4;
    GenericGamepad::SetVirtualButton(kPad, b, true);
    Step(1);
    GenericGamepad::SetVirtualButton(kPad, b, false);
    Step(1);
  }
};

TEST_F(MainGamePowerUpTest, TheSeismicChargeAndTheBlackHoleClearRocks) {
  GameData record;
  record.beam = record.singularity = true;
  LoadWith(record);
  Tap("Start Button");
  GameObject* ship = scene().FindWithTag(Tags::kPlayer);
  ASSERT_NE(ship, nullptr);
  EXPECT_TRUE(Find("Seismic Button")->activeSelf()) << "shown once owned";
  EXPECT_TRUE(Find("Singularity Button")->activeSelf());
  Step(30);

  // The charge where the ship is; rocks in a ring 3 units out.
  ship->transform().SetPosition({0, 0, 0});
  std::vector<AsteroidHealth*> ring = RocksAround({0, 0}, 3, 8);
  ASSERT_FALSE(ring.empty());
  One<SeismicChargePowerUp>()->bar.powerUpAmount = 100;
  Step(1);
  Press(GamepadButton::RightTrigger);
  EXPECT_LT(One<SeismicChargePowerUp>()->bar.powerUpAmount, 1.0f) << "fired";
  ship->transform().SetPosition({-10, -6, 0});
  ship->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  EXPECT_EQ(StepAndCount(ring, 64 * 4), static_cast<int>(ring.size()));

  // The black hole ahead of the ship's nose, with rocks about where it opens.
  ship->transform().SetPosition({-8, 0, 0});
  ship->transform().SetRotation(-90);  // nose to the right
  ship->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  One<SingularityPowerUp>()->bar.powerUpAmount = 100;
  Step(1);
  Press(GamepadButton::North);
  EXPECT_LT(One<SingularityPowerUp>()->bar.powerUpAmount, 1.0f) << "fired";
  GameObject* hole = nullptr;
  for (int i = 0; i < 64 && !hole; ++i) {
    Step(1);
    for (GameObject* o : GameObject::FindGameObjectsWithTag(Tags::kSingularity)) hole = o;
  }
  ASSERT_NE(hole, nullptr) << "the spark became a hole";
  const Vector3 at = hole->transform().position();
  EXPECT_GT(at.x, -7.5f) << "ahead of the nose";
  std::vector<AsteroidHealth*> near = RocksAround({at.x, at.y}, 0.4f, 4);
  EXPECT_EQ(StepAndCount(near, 32), static_cast<int>(near.size())) << "swallowed";
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

}  // namespace

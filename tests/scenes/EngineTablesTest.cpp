#include <gtest/gtest.h>

#include <typeinfo>

#include "assets/GameShapes.h"
#include "assets/UfoShapes.h"
#include "platform/core/ExecutionOrder.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/ShapeLibrary.h"
#include "progress/PlayerSettings.h"
#include "scenes/HazardSetup.h"
#include "scenes/SceneHarness.h"

using namespace platform;
using namespace quorvel;

namespace {

class EngineTablesTest : public scenetest::SceneHarness {
 public:
  EngineTablesTest() : SceneHarness("tables") { Load(); }
};

// What building "MainGame" sets up (execution order, shapes, layer names) belongs to its engine:
// a second engine in the process starts without it and its scene does not disturb the first's.
TEST_F(EngineTablesTest, ASecondEngineSeesNoneOfTheFirstsTables) {
  ASSERT_EQ(ExecutionOrder::Get(typeid(PlayerSettings)), PlayerSettings::kExecutionOrder);
  ASSERT_TRUE(ShapeLibrary::Default().Contains(shapes::kShip));
  ASSERT_EQ(LayerMask::LayerToName(kHazardLayer), kHazardLayerName);
  {
    Engine other;
    EXPECT_EQ(ExecutionOrder::Get(typeid(PlayerSettings)), 0);
    EXPECT_FALSE(ShapeLibrary::Default().Contains(shapes::kShip));
    EXPECT_FALSE(ShapeLibrary::Of(other).Contains(shapes::kUfoSaucer));
    EXPECT_EQ(LayerMask::LayerToName(kHazardLayer), "");

    // The other engine's own scene names a layer of its own; the first engine keeps its name.
    Scene& s = other.LoadEmptyScene("Other");
    s.CreateObject("Probe");
    LayerMask::SetLayerName(kHazardLayer, "Elsewhere");
    EXPECT_TRUE(ShapeLibrary::Of(engine).Contains(shapes::kUfoSaucer));
    Step(2);  // the first engine's frames run with its own tables
    other.Tick(1.0 / 64);
    EXPECT_EQ(LayerMask::LayerToName(kHazardLayer), "Elsewhere");
  }
  EXPECT_EQ(LayerMask::LayerToName(kHazardLayer), kHazardLayerName);
  EXPECT_EQ(ExecutionOrder::Get(typeid(PlayerSettings)), PlayerSettings::kExecutionOrder);
  EXPECT_TRUE(ShapeLibrary::Default().Contains(shapes::kShip));
  Step(2);
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

}  // namespace

/*
 * Checks how an object that leaves its bounds is put back, in the two modes chosen by fixedView.
 * With a fixed rectangle the position wraps by whole widths or heights; with the camera's view it
 * lands on the opposite edge. Each case makes a new object outside or on a border, runs one step
 * and reads where it ended up.
 */
#include "hazards/ObjectBoundaries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

using namespace platform;
using quorvel::ObjectBoundaries;

namespace {

class ObjectBoundariesTest : public testsupport::EngineFixture {
 protected:
  // Sets only the vertical limits, 20 units apart; the horizontal ones keep their defaults, which
  // the cases show to be -15 and 15.
  ObjectBoundaries& Make(Vector3 at, bool fixedView) {
    GameObject& o = scene->CreateObject("Rock");
    o.transform().SetPosition(at);
    auto& b = o.AddComponent<ObjectBoundaries>();
    b.top = 10;
    b.down = -10;
    b.fixedView = fixedView;
    return b;
  }
};

// The overshoot is kept: 15.5 - 30 = -14.5 and -10.25 + 20 = 9.75. The upper limit itself wraps to
// the lower one, while the lower one stays, and z is left alone.
TEST_F(ObjectBoundariesTest, RectangleWrapIsModular) {
  struct Case {
    Vector3 from, to;
  };
  for (Case c : {Case{{15.5f, 0, 2}, {-14.5f, 0, 2}}, Case{{15, 0, 0}, {-15, 0, 0}},
                 Case{{-15, 0, 0}, {-15, 0, 0}}, Case{{0, -10.25f, 0}, {0, 9.75f, 0}},
                 Case{{-16, 11, 0}, {14, -9, 0}}}) {
    auto& b = Make(c.from, false);
    Step(1);
    Vector3 p = b.transform().position();
    EXPECT_NEAR(p.x, c.to.x, 1e-4) << c.from.x << "," << c.from.y;
    EXPECT_NEAR(p.y, c.to.y, 1e-4) << c.from.x << "," << c.from.y;
    EXPECT_EQ(p.z, c.to.z);
  }
}

// A modulus of zero would give NaN, so an axis without extent must be skipped, while x still wraps
// from 40 to 10.
TEST_F(ObjectBoundariesTest, EmptyRectangleLeavesThatAxisAlone) {
  auto& b = Make({40, 3, 0}, false);
  b.top = b.down = 0;  // the code defaults: no height
  Step(1);
  Vector3 p = b.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_EQ(p.y, 3);
  EXPECT_FALSE(std::isnan(p.y));
}

// The overshoot is dropped here: -0.02 goes to 1, not 0.98. A point exactly on an edge stays where
// it is.
TEST_F(ObjectBoundariesTest, ViewWrapLandsOnTheOppositeEdge) {
  Camera::SetScreenSize(1600, 900);
  GameObject& cam = scene->CreateObject("Main Camera");
  cam.tag = Camera::kMainCameraTag;
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = 8.5f;
  struct Case {
    Vector3 viewport;
    Vector3 expect;
  };
  for (Case c : {Case{{-0.02f, 0.5f, 0}, {1, 0.5f, 0}}, Case{{1.02f, 0.3f, 0}, {0, 0.3f, 0}},
                 Case{{1.01f, -0.01f, 0}, {0, 1, 0}}, Case{{1, 0, 0}, {1, 0, 0}}}) {
    Vector3 world = camera.ViewportToWorldPoint(c.viewport);
    auto& b = Make(world, true);
    Step(1);
    Vector3 vp = camera.WorldToViewportPoint(b.transform().position());
    EXPECT_NEAR(vp.x, c.expect.x, 1e-4) << c.viewport.x << "," << c.viewport.y;
    EXPECT_NEAR(vp.y, c.expect.y, 1e-4) << c.viewport.x << "," << c.viewport.y;
  }
}

}  // namespace

/*
 * Checks what world queries return when colliders are set up through components: overlaps by
 * circle and box, and circle casts, each filtered by a layer mask. Objects come from the shared
 * physics fixture, and queries run straight after setup without a physics step, so a collider must
 * be findable as soon as it is configured. Expected hits are compared as ordered lists of
 * pointers, which makes creation order part of the contract. Layer names are static state that the
 * fixture sets before a test and resets after it.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace platform;
using physicstest::Col;
using Hits = std::vector<Collider2D*>;

namespace {

class QueryTest : public physicstest::PhysicsFixture {
 protected:
  QueryTest() {
    LayerMask::SetLayerName(8, "Hazards");
    LayerMask::SetLayerName(9, "Pickups");
  }
  ~QueryTest() override { LayerMask::ResetLayerNames(); }
};

TEST_F(QueryTest, LayerNamesMakeMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Hazards"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), kIgnoreRaycastLayer);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  // The unknown name adds no bit instead of spoiling the mask: 256 | 512 = 768.
  EXPECT_EQ(LayerMask::GetMask("Hazards", "Pickups", "Nope"), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::LayerToName(9), "Pickups");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  LayerMask::SetLayerName(31, "Top");
  // Layer 31 lands on the sign bit of a 32-bit int, so the expected mask is built unsigned and
  // then cast.
  EXPECT_EQ(LayerMask::GetMask("Top"), static_cast<int>(1u << 31));
}

TEST_F(QueryTest, OverlapsFindColliderThatAreOnInCreationOrderOnTheMask) {
  GameObject& rock = Ball("Rock", {1, 0});  // trigger
  rock.layer = LayerMask::NameToLayer("Hazards");
  GameObject& wall = scene->CreateObject("Wall");  // solid, no rigidbody
  wall.transform().SetPosition({-1, 0});
  wall.AddComponent<BoxCollider2D>().SetSize({1, 1});
  GameObject& star = Ball("Star", {0, 1});
  star.layer = LayerMask::NameToLayer("Pickups");
  GameObject& ghost = Ball("Ghost", {0, -1});
  ghost.layer = kIgnoreRaycastLayer;
  GameObject& off = Ball("Off", {0, 0.5f});
  // Off reaches down to the origin, so even the 0.2 query below would hit it if disabled colliders
  // counted. The other four have their near edges 0.5 away: inside radius 1, outside 0.2.
  Col(off).SetEnabled(false);

  Hits all = world().OverlapCircleAll({0, 0}, 1, kAllLayers);
  EXPECT_EQ(all, (Hits{&Col(rock), &Col(wall), &Col(star), &Col(ghost)}));
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1),  // default: all but "Ignore Raycast"
            (Hits{&Col(rock), &Col(wall), &Col(star)}));
  EXPECT_EQ(world().OverlapCircleAll({0, 0}, 1, LayerMask::GetMask("Hazards", "Pickups")),
            (Hits{&Col(rock), &Col(star)}));
  EXPECT_EQ(world().OverlapCircle({0, 0}, 1, LayerMask::GetMask("Pickups")), &Col(star));
  EXPECT_EQ(world().OverlapCircle({0, 0}, 0.2f), nullptr);

  // A circle of radius 0 (or less) finds nothing, even on top of a collider.
  for (float r : {0.0f, -1.0f}) {
    EXPECT_TRUE(world().OverlapCircleAll({1, 0}, r, kAllLayers).empty()) << r;
    EXPECT_TRUE(Physics2D::CircleCastAll({1, 0}, r, {0, 0}).empty()) << r;
  }
}

TEST_F(QueryTest, BoxOverlapIsTurnedAndExact) {
  GameObject& a = Ball("A", {2, 0}, 0.25f);
  GameObject& b = Ball("B", {0, 2}, 0.25f);
  EXPECT_EQ(world().OverlapBoxAll({0, 0}, {4, 0.5f}, 0), (Hits{&Col(a)}));
  // The quarter turn swaps the box's reach: 2 units along y and 0.25 along x, so it meets B, whose
  // edge is at 1.75, and misses A.
  EXPECT_EQ(world().OverlapBoxAll({0, 0}, {4, 0.5f}, 90), (Hits{&Col(b)}));
  EXPECT_EQ(world().OverlapBoxAll({0, 0}, {4.5f, 4.5f}, 0), (Hits{&Col(a), &Col(b)}));
  EXPECT_EQ(world().OverlapBox({0, 0}, {3.4f, 0.5f}, 0), nullptr);  // edge at 1.7, A from 1.75
  // One side of zero is enough to make the box empty, though it is centred on A.
  EXPECT_TRUE(world().OverlapBoxAll({2, 0}, {0, 1}, 0).empty());
}

TEST_F(QueryTest, CircleCastWithoutDirectionReportsOverlapsAndWithOneTheColliderOnItsWay) {
  GameObject& near = Ball("Near", {0.5f, 0}, 0.25f);
  GameObject& far = scene->CreateObject("Far");
  far.transform().SetPosition({5, 0});
  far.AddComponent<BoxCollider2D>().SetSize({1, 1});
  GameObject& behind = Ball("Behind", {-5, 0}, 0.25f);

  std::vector<RaycastHit2D> still = Physics2D::CircleCastAll({0, 0}, 1, {0, 0});
  ASSERT_EQ(still.size(), 1u);
  EXPECT_EQ(still[0].collider, &Col(near));

  std::vector<RaycastHit2D> swept = world().CircleCastAll({0, 0}, 0.5f, {1, 0}, 10);
  ASSERT_EQ(swept.size(), 2u);
  EXPECT_EQ(swept[0].collider, &Col(near));
  EXPECT_EQ(swept[0].distance, 0);
  EXPECT_EQ(swept[1].collider, &Col(far));
  EXPECT_NEAR(swept[1].distance, 4.0f, 0.05f);  // box face at 4.5, minus the radius
  // The circle's front gets to 3 + 0.5 = 3.5, short of the face at 4.5, which leaves just Near.
  EXPECT_EQ(world().CircleCastAll({0, 0}, 0.5f, {1, 0}, 3).size(), 1u);
  (void)behind;
}

TEST_F(QueryTest, PolygonsSplitIntoConvexPiecesAndKeepTheirNotch) {
  GameObject& l = scene->CreateObject("L");
  auto& poly = l.AddComponent<PolygonCollider2D>();
  // An L, clockwise: the notch at the top right must stay empty.
  poly.SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
  EXPECT_EQ(poly.pieces().size(), 4u);  // triangles of a concave outline
  EXPECT_EQ(world().OverlapCircle({0.5f, 1.5f}, 0.05f), &poly);
  EXPECT_EQ(world().OverlapCircle({1.5f, 0.5f}, 0.05f), &poly);
  // The notch's edges are 0.5 away from this point, so a hit would mean the outline had been
  // filled to its hull.
  EXPECT_EQ(world().OverlapCircle({1.5f, 1.5f}, 0.05f), nullptr);

  // A convex outline of 10 points becomes two fans of at most 8.
  std::vector<Vector2> ring;
  for (int i = 0; i < 10; ++i) ring.push_back(math::Rotate({1, 0}, 36.0f * static_cast<float>(i)));
  GameObject& disc = scene->CreateObject("Disc");
  disc.transform().SetPosition({10, 0});
  auto& ten = disc.AddComponent<PolygonCollider2D>();
  ten.SetPoints(ring);
  ASSERT_EQ(ten.pieces().size(), 2u);
  EXPECT_EQ(ten.pieces()[0].count, 8);
  // Both probes lie about 0.82 from the centre, within the outline, whose edges come no nearer
  // than cos 18° = 0.95.
  EXPECT_EQ(world().OverlapCircle({10.8f, 0.2f}, 0.05f), &ten);
  EXPECT_EQ(world().OverlapCircle({9.2f, -0.2f}, 0.05f), &ten);

  // Too thin to simulate: no fixture, and no Box2D assertion.
  poly.SetPoints({{0, 0}, {1, 0}, {2, 1e-7f}});
  // This point lies on the bottom edge of the former L, so finding nothing also shows that the old
  // pieces are gone.
  EXPECT_EQ(world().OverlapCircle({1, 0}, 0.05f), nullptr);
}

}  // namespace

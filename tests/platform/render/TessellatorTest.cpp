#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assets/Shapes.h"
#include "platform/render/internal/Tessellator.h"

namespace platform {
namespace {

float TriangleArea(const std::vector<Vector2>& v, const std::vector<int>& idx) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
    a += std::fabs(Tessellator::SignedArea2(
             std::vector<Vector2>{v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]})) *
         0.5f;
  return a;
}

bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vector2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

struct PolygonCase {
  const char* name;
  std::vector<Vector2> points;
};

// Convex and concave outlines, both windings: n-2 triangles that cover exactly the polygon.
TEST(TessellatorTest, TriangulatesSimplePolygonsExactly) {
  const std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  std::vector<Vector2> ellCw(ell.rbegin(), ell.rend());
  const std::vector<PolygonCase> cases = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"ell", ell},
      {"ell clockwise", ellCw},
      {"star", quorvel::shapes::StarPoints(5, 1.0f, 0.4f)},
      {"arrow", {{0, 0.5f}, {0.36f, -0.42f}, {0, -0.22f}, {-0.36f, -0.42f}}},
      {"comb",
       {{0, 0},
        {5, 0},
        {5, 2},
        {4, 2},
        {4, 1},
        {3, 1},
        {3, 2},
        {2, 2},
        {2, 1},
        {1, 1},
        {1, 2},
        {0, 2}}},
  };
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> idx;
    Tessellator::Triangulate(c.points, idx);
    ASSERT_EQ(idx.size(), (c.points.size() - 2) * 3);
    EXPECT_NEAR(TriangleArea(c.points, idx), std::fabs(Tessellator::SignedArea2(c.points)) * 0.5f,
                1e-4f);
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      const Vector2 centroid =
          (c.points[idx[i]] + c.points[idx[i + 1]] + c.points[idx[i + 2]]) / 3.0f;
      EXPECT_TRUE(Inside(c.points, centroid)) << "triangle " << i / 3 << " lies outside";
    }
  }
}

TEST(TessellatorTest, DegeneratePolygonsGiveNothingOrSkipRepeats) {
  std::vector<int> idx;
  Tessellator::Triangulate(std::vector<Vector2>{{0, 0}, {1, 0}}, idx);
  Tessellator::Triangulate(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 0}, {0, 0}}, idx);
  EXPECT_TRUE(idx.empty());
  // A repeated corner and a closing point equal to the first are skipped.
  const std::vector<Vector2> sq = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  Tessellator::Triangulate(sq, idx);
  EXPECT_EQ(idx.size(), 6u);
  EXPECT_NEAR(TriangleArea(sq, idx), 1.0f, 1e-6f);
}

TEST(TessellatorTest, ClosedSquareStrokeHasMiterCorners) {
  std::vector<Vector2> v;
  std::vector<int> idx;
  Tessellator::Stroke(std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, 0.2f, v, idx);
  // Outer square 2.2 minus inner square 1.8, corners included exactly.
  EXPECT_NEAR(TriangleArea(v, idx), 2.2f * 2.2f - 1.8f * 1.8f, 1e-4f);
  float maxX = -1;
  for (Vector2 p : v) maxX = std::max(maxX, p.x);
  EXPECT_NEAR(maxX, 2.1f, 1e-5f);
}

TEST(TessellatorTest, OpenStrokeGetsRoundCapsAndSharpCornersBevel) {
  std::vector<Vector2> v;
  std::vector<int> idx;
  Tessellator::Stroke(std::vector<Vector2>{{0, 0}, {4, 0}}, false, 1.0f, v, idx);
  // Body 4 × 1 plus two half discs made of kCapSegments slices each.
  const float halfDisc =
      0.5f * Tessellator::kCapSegments * 0.25f * std::sin(kPi / Tessellator::kCapSegments);
  EXPECT_NEAR(TriangleArea(v, idx), 4.0f + 2 * halfDisc, 1e-4f);
  float minX = 0;
  for (Vector2 p : v) minX = std::min(minX, p.x);
  EXPECT_NEAR(minX, -0.5f, 1e-5f);

  // A hairpin of 10 degrees: a miter would reach out ~11 half widths; the bevel stays inside
  // the miter limit.
  v.clear();
  idx.clear();
  const Vector2 tip{10, 0};
  const Vector2 back = tip + math::Rotate({-10, 0}, 10);
  Tessellator::Stroke(std::vector<Vector2>{{0, 0}, tip, back}, false, 0.2f, v, idx);
  ASSERT_FALSE(idx.empty());
  // The outer side of the corner is cut off: nothing near the tip pokes past the limit.
  for (Vector2 p : v) {
    if (Distance(p, tip) < 1.0f) {
      EXPECT_LE(Distance(p, tip), 0.1f * Tessellator::kDefaultMiterLimit + 1e-4f);
    }
  }
  EXPECT_GT(TriangleArea(v, idx), 2 * 10 * 0.2f * 0.9f);
  for (int i : idx) ASSERT_LT(i, static_cast<int>(v.size()));
}

}  // namespace
}  // namespace platform

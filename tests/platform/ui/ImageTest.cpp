/*
 * Checks the geometry and colours an Image produces, without drawing anything. The parameterized
 * test fills a rectangle by each method and checks the mesh in two ways: its total area, and one
 * point that must be covered and one that must not, since a wrong origin or direction can still
 * give the right area. The remaining tests cover sprites made from shapes and the factors
 * multiplied into the draw colour.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include "platform/render/Shape.h"

namespace platform {
namespace {

struct FillCase {
  FillMethod method;
  // The meaning depends on the method: 0 is left for Horizontal and bottom for Vertical and
  // Radial360; 1 is the opposite side for the straight fills, and 2 is the top for Radial360.
  int origin;
  bool clockwise;
  float amount;
  // Kept apart from amount because a radial fill measures angle, not area. At 0.999 the missing
  // 0.36 degrees form a triangle 50 high and about 0.314 wide, some 7.85 of 10000 units, which
  // leaves 0.99921. An amount of 1.5 fills the whole rectangle, so its area is 1.
  float areaFraction;
  // A point (fractions of the rectangle) that must be covered, and one that must not.
  Vector2 inside, outside;
};

const char* MethodName(FillMethod method) {
  switch (method) {
    case FillMethod::Horizontal:
      return "Horizontal";
    case FillMethod::Vertical:
      return "Vertical";
    case FillMethod::Radial360:
      return "Radial";
  }
  return "?";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FillCase; otherwise failures would show raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << MethodName(c.method) << " from " << c.origin << (c.clockwise ? " clockwise" : " counter")
      << " at " << c.amount << ": area " << c.areaFraction << ", in (" << c.inside.x << ","
      << c.inside.y << "), out (" << c.outside.x << "," << c.outside.y << ")";
}

// "Radial0Cw250": the method, the origin, the direction and the amount in thousandths.
std::string FillName(const ::testing::TestParamInfo<FillCase>& info) {
  const FillCase& c = info.param;
  // Test names may not contain a dot, hence thousandths: 0.125 becomes 125. Adding 0.5 rounds, so
  // a product just under a whole number is not cut down to the one below.
  return MethodName(c.method) + std::to_string(c.origin) + (c.clockwise ? "Cw" : "Ccw") +
         std::to_string(static_cast<int>(c.amount * 1000 + 0.5f));
}

class ImageFill : public ::testing::TestWithParam<FillCase> {};

// Whether any triangle of the mesh covers p.
bool Covers(const UiMesh& m, Vector2 p) {
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const RenderVertex& a = m.vertices[m.indices[i]];
    const RenderVertex& b = m.vertices[m.indices[i + 1]];
    const RenderVertex& c = m.vertices[m.indices[i + 2]];
    // The cross product's sign tells on which side of the edge from u to v the point lies; zero
    // means on its line.
    auto side = [&](const RenderVertex& u, const RenderVertex& v) {
      return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
    // Accepting either sign makes the winding irrelevant. Points on an edge count as covered, so
    // test points must stay clear of the cut.
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
  }
  return false;
}

TEST_P(ImageFill, CutsTheRectangleByTheFillAmount) {
  const FillCase& c = GetParam();
  Image img;
  img.fillMethod = c.method;
  img.fillOrigin = c.origin;
  img.fillClockwise = c.clockwise;
  img.fillAmount = c.amount;
  const RectF rect{-50, -50, 100, 100};
  UiMesh mesh;
  img.PopulateMesh(rect, Color::white(), mesh);
  EXPECT_NEAR(mesh.Area(), c.areaFraction * 100 * 100, 0.5f);
  auto at = [&](Vector2 f) { return Vector2{rect.x + f.x * rect.w, rect.y + f.y * rect.h}; };
  // An empty fill has no point that could be covered, and its row leaves inside at the default.
  if (c.areaFraction > 0) {
    EXPECT_TRUE(Covers(mesh, at(c.inside)));
  }
  EXPECT_FALSE(Covers(mesh, at(c.outside)));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(
        FillCase{FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}},
        FillCase{FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        FillCase{FillMethod::Vertical, 0, true, 0.6f, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
        FillCase{FillMethod::Vertical, 1, true, 0.3f, 0.3f, {0.5f, 0.9f}, {0.5f, 0.6f}},
        // Radial from the bottom, clockwise: first the bottom-left, then the left side...
        FillCase{FillMethod::Radial360, 0, true, 0.125f, 0.125f, {0.3f, 0.1f}, {0.7f, 0.1f}},
        FillCase{FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.1f, 0.4f}, {0.1f, 0.6f}},
        FillCase{FillMethod::Radial360, 0, true, 0.75f, 0.75f, {0.9f, 0.9f}, {0.9f, 0.1f}},
        // ...and counter-clockwise the other way round.
        FillCase{FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.9f, 0.4f}, {0.1f, 0.4f}},
        FillCase{FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.9f, 0.5f}, {0.1f, 0.5f}},
        // Nearly full: only a sliver right of the bottom centre is missing.
        FillCase{
            FillMethod::Radial360, 0, true, 0.999f, 0.99921f, {0.51f, 0.02f}, {0.5005f, 0.01f}},
        FillCase{FillMethod::Horizontal, 0, true, 0, 0, {}, {0.01f, 0.5f}},
        FillCase{FillMethod::Radial360, 0, true, 1.5f, 1, {0.5f, 0.5f}, {5, 5}}),
    FillName);

TEST(Image, ShapeFillsTheRectangleAndIsCutToo) {
  Shape diamond("diamond");
  diamond.AddFill({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, Color(1, 0, 0));
  Image img;
  img.sprite = Sprite(&diamond);
  UiMesh mesh;
  img.PopulateMesh({0, 0, 200, 100}, Color(1, 1, 1, 0.5f), mesh);
  // A diamond stretched over the rectangle covers half of it, in its own colour.
  EXPECT_NEAR(mesh.Area(), 200 * 100 / 2.0f, 0.01f);
  // The shape's red is multiplied by the colour passed in, and alpha 0.5 * 255 = 127.5 is rounded
  // up to 128.
  EXPECT_EQ(mesh.vertices[0].r, 255);
  EXPECT_EQ(mesh.vertices[0].g, 0);
  EXPECT_EQ(mesh.vertices[0].a, 128);

  // The shape is as wide as it is high, so it shrinks to 100 by 100 and covers 5000 units.
  img.preserveAspect = true;
  mesh.Clear();
  img.PopulateMesh({0, 0, 200, 100}, Color::white(), mesh);
  EXPECT_NEAR(mesh.Area(), 100 * 100 / 2.0f, 0.01f);

  img.preserveAspect = false;
  img.fillAmount = 0.5f;
  mesh.Clear();
  img.PopulateMesh({0, 0, 200, 100}, Color::white(), mesh);
  EXPECT_NEAR(mesh.Area(), 200 * 100 / 4.0f, 0.01f);
  // The halved diamond also measures 5000, the same as the step before, so this bound is what
  // shows that the left half was kept.
  for (const RenderVertex& v : mesh.vertices) EXPECT_LE(v.x, 100.001f);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(Image, MaterialTintAndGroupAlphaShapeTheDrawColour) {
  Image img;
  img.color = Color(1, 1, 1, 0.8f);
  img.SetTint(Color(0.5f, 0.5f, 0.5f, 1));
  UiNode node;
  node.alpha = 0.5f;
  // Alpha is the product of colour, tint and group: 0.8 * 1 * 0.5 = 0.4.
  EXPECT_EQ(img.DrawColor(node, 0), Color(0.5f, 0.5f, 0.5f, 0.4f));
  img.material = Material::Create("Locked");
  img.material->SetColor(Material::kColor, Color(1, 0, 0, 1));
  img.material->SetFloat(Material::kAlpha, 0.5f);
  // The material multiplies on top: red keeps 0.5, green becomes 0.5 * 0 = 0, and alpha 0.4 * 0.5
  // = 0.2.
  const Color c = img.DrawColor(node, 0);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.a, 0.2f);
}

}  // namespace
}  // namespace platform

/*
 * Checks hue rotation and saturation on single colours, including clamping, alpha and the
 * switched-off state. The first test compares with worked values, the second compares results with
 * each other.
 */
#include <gtest/gtest.h>

#include "platform/render/ColorAdjustments.h"

namespace platform {
namespace {

void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-6f);
}

TEST(ColorAdjustmentsTest, HueAndSaturationOnFlatColours) {
  struct Case {
    float hue, saturation;
    Color in, out;
  };
  // A half turn of hue maps each channel to max + min - channel, so 0.4 in the light blue becomes
  // 1.2 - 0.4 = 0.8. Saturation 100 doubles each channel's distance from the luminance: for (0.6,
  // 0.5, 0.5) that is 0.5212673, so red rises to about 0.679 and the others fall to about 0.479.
  const Case cases[] = {
      {0, 0, {0.2f, 0.5f, 0.9f, 0.7f}, {0.2f, 0.5f, 0.9f, 0.7f}},  // identity
      {180, 0, {0, 0, 1, 1}, {1, 1, 0, 1}},                        // blue turns yellow
      {180, 0, {0.2f, 0.4f, 1, 0.5f}, {1, 0.8f, 0.2f, 0.5f}},      // light blue turns orange
      {120, 0, {1, 0, 0, 1}, {0, 1, 0, 1}},
      {-120, 0, {1, 0, 0, 1}, {0, 0, 1, 1}},
      {360, 0, {0.3f, 0.6f, 0.1f, 1}, {0.3f, 0.6f, 0.1f, 1}},
      {90, 0, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},  // greys have no hue
      {0,
       100,
       {0.6f, 0.5f, 0.5f, 1},
       {0.6f + (0.6f - 0.5212673f), 0.5f - 0.0212673f, 0.5f - 0.0212673f, 1}},
      {0, 100, {1, 0, 0, 1}, {1, 0, 0, 1}},  // doubled, then clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hue " << c.hue << " sat " << c.saturation);
    ExpectColor(ColorAdjustments{true, c.hue, c.saturation}.Apply(c.in), c.out);
  }
}

TEST(ColorAdjustmentsTest, FullDesaturationKeepsLuminanceAndInactiveChangesNothing) {
  const Color blue{0.1f, 0.3f, 0.9f, 0.25f};
  const Color grey = ColorAdjustments{true, 0, -100}.Apply(blue);
  EXPECT_NEAR(grey.r, grey.g, 1e-6f);
  EXPECT_NEAR(grey.g, grey.b, 1e-6f);
  // A plain average of the channels would also give a grey, but not one with the same luminance.
  EXPECT_NEAR(ColorAdjustments::Luminance(grey), ColorAdjustments::Luminance(blue), 1e-6f);
  EXPECT_EQ(grey.a, 0.25f);
  EXPECT_TRUE((ColorAdjustments{false, 180, -100}).isIdentity());
  ExpectColor(ColorAdjustments{false, 180, -100}.Apply(blue), blue);
  // Out-of-range saturation is held to the range.
  ExpectColor(ColorAdjustments{true, 0, -300}.Apply(blue), grey);
}

}  // namespace
}  // namespace platform

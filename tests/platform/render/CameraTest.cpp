/*
 * Checks the camera's conversions between world, viewport and screen space, how the main camera is
 * chosen, and that effect offsets add up. No window is needed, because the screen size is given by
 * a static call.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

class CameraTest : public testsupport::EngineFixture {
 protected:
  // The size is static and the first test leaves it at 720 by 720, so it is set again before each
  // test.
  void SetUp() override { Camera::SetScreenSize(1280, 720); }
  Camera& MakeCamera(Vector3 at, float size, const char* tag = Camera::kMainCameraTag) {
    GameObject& o = scene->CreateObject("Camera");
    o.tag = tag;
    o.transform().SetPosition(at);
    Camera& c = o.AddComponent<Camera>();
    c.orthographicSize = size;
    return c;
  }
};

TEST_F(CameraTest, ViewportAndScreenConversionsHeadless) {
  Camera& cam = MakeCamera({2, 1, -10}, 5);
  const float halfW = 5.0f * 1280.0f / 720.0f;
  ExpectNear(cam.WorldToViewportPoint({2, 1, 0}), {0.5f, 0.5f, 10});
  ExpectNear(cam.WorldToViewportPoint({2 + halfW, 6, 0}), {1, 1, 10});
  // The z of a viewport point is the distance from the camera: 3 - (-10) = 13.
  ExpectNear(cam.WorldToViewportPoint({2 - halfW, -4, 3}), {0, 0, 13});
  ExpectNear(cam.ViewportToWorldPoint({1, 0.5f, 10}), {2 + halfW, 1, 0});
  // Pixel values are around a thousand times larger than viewport ones, so float error needs a
  // wider tolerance.
  ExpectNear(cam.WorldToScreenPoint({2 + halfW, 6, 0}), {1280, 720, 10}, 1e-2f);
  ExpectNear(cam.ScreenToWorldPoint({640, 360, 10}), {2, 1, 0});

  // A turned camera: conversions go there and back.
  cam.transform().SetRotation(90);
  const Vector3 p{4.5f, -2.25f, 0};
  ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p);
  ExpectNear(cam.WorldToViewportPoint({2, 1 + halfW, 0}), {1, 0.5f, 10});  // right is world up
  // The view's up is now world -x: 2 - 5 = -3.
  ExpectNear(cam.ViewportToWorldPoint({0.5f, 1, 10}), {-3, 1, 0});

  // The screen size moves the side edges, not the height.
  cam.transform().SetRotation(0);
  Camera::SetScreenSize(720, 720);
  // A square screen makes the half width equal to the half height of 5, so the corner is (2 + 5, 1
  // + 5).
  ExpectNear(cam.ViewportToWorldPoint({1, 1, 10}), {7, 6, 0});
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCameraAndEffectsOnlyMoveThePicture) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& other = MakeCamera({0, 0, 0}, 5, kUntagged);
  EXPECT_EQ(Camera::main(), &other);
  Camera& tagged = MakeCamera({1, 0, 0}, 5);
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &other);
  tagged.SetEnabled(true);

  // The addresses serve as keys that tell the owners of offsets apart; the values are not used.
  int key = 0, key2 = 0;
  tagged.SetEffectOffset(&key, {0.5f, 0}, 2);
  tagged.SetEffectOffset(&key2, {0, 0.25f}, 1);
  tagged.SetEffectOffset(&key, {0.25f, 0}, 2);  // replaces its own
  // Had the second write with the same key been added instead, x would be 1.75 and the rotation 5.
  EXPECT_EQ(tagged.renderPosition(), (Vector2{1.25f, 0.25f}));
  EXPECT_EQ(tagged.renderRotation(), 3);
  // Conversions ignore the offsets: the camera's true position is still the centre of the view.
  ExpectNear(tagged.WorldToViewportPoint({1, 0, 0}), {0.5f, 0.5f, 0});
  tagged.ClearEffectOffset(&key);
  tagged.ClearEffectOffset(&key2);
  EXPECT_EQ(tagged.renderPosition(), (Vector2{1, 0}));
}

}  // namespace
}  // namespace platform

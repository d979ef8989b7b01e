/*
 * Checks that shakes, impulses and feedback sequences displace the rendered picture and come back
 * to rest. The fixture puts the main camera under a rig, the effects sit on the rig, and results
 * are read from the camera's render position. Frames are stepped by hand, so peaks are collected
 * over many frames while the end state is compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/render/ImpulseSource.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class CameraEffectsTest : public testsupport::EngineFixture {
 protected:
  CameraEffectsTest() {
    rig = &scene->CreateObject("Rig");
    GameObject& cam = scene->CreateObject("Main Camera", &rig->transform());
    cam.tag = Camera::kMainCameraTag;
    camera = &cam.AddComponent<Camera>();
  }
  GameObject* rig = nullptr;
  Camera* camera = nullptr;
};

TEST_F(CameraEffectsTest, ShakeFadesInAndOutAndStopsWithThePause) {
  auto& shake = rig->AddComponent<CameraShake>();
  shake.ShakeOnce(4, 10, 0.1f, 0.5f);
  float biggest = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    // The shake swings through zero, so a single frame proves little; the largest distance over
    // the run does.
    biggest = std::max(biggest, Distance(camera->renderPosition(), Vector2{}));
    EXPECT_LE(std::fabs(shake.currentOffset().x), 4 * shake.positionInfluence.x + 1e-5f);
  }
  EXPECT_GT(biggest, 0.05f);
  EXPECT_EQ(camera->transform().position(), Vector3());  // only the picture moves

  // Paused: the shake holds where it is.
  Time::SetTimeScale(0);
  const Vector2 held = camera->renderPosition();
  Step(5);
  EXPECT_EQ(camera->renderPosition(), held);
  // The time scale is static and has to go back to 1, or the fade would stay frozen and the shake
  // would not end.
  Time::SetTimeScale(1);
  StepSeconds(0.6);
  EXPECT_EQ(shake.activeShakes(), 0);
  EXPECT_EQ(camera->renderPosition(), Vector2{});
}

TEST_F(CameraEffectsTest, ImpulseJoltsAlongItsVelocityAndSettles) {
  auto& impulse = rig->AddComponent<ImpulseSource>();
  impulse.defaultVelocity = {0.5f, 0, 0};
  impulse.GenerateImpulse(2.0f);
  float alongX = 0, sideways = 0;
  for (int i = 0; i < 20; ++i) {
    Step();
    alongX = std::max(alongX, std::fabs(camera->renderPosition().x));
    sideways = std::max(sideways, std::fabs(camera->renderPosition().y));
  }
  EXPECT_GT(alongX, 0.8f);  // velocity 0.5 × force 2
  EXPECT_LE(alongX, 1.0f + 1e-4f);
  EXPECT_LT(sideways, alongX * 0.5f);
  StepSeconds(1.0);
  EXPECT_EQ(impulse.activeImpulses(), 0);
  EXPECT_EQ(camera->renderPosition(), Vector2{});
  rig->SetActive(false);
}

TEST_F(CameraEffectsTest, FeedbackPlayerRunsItsEffectsAndToleratesNone) {
  auto& empty = scene->CreateObject("Nothing").AddComponent<FeedbackPlayer>();
  empty.Play();
  EXPECT_FALSE(empty.isPlaying());

  auto& shake = rig->AddComponent<CameraShake>();
  GameObject& icon = scene->CreateObject("Icon");
  // A start value outside 0 to 1 shows that Play itself delivers the first alpha, before a frame
  // is stepped.
  float alpha = -1;
  auto& player = icon.AddComponent<FeedbackPlayer>();
  player.feedbacks = {Feedback::ScalePunch(icon.transform(), {0.5f, 0.5f, 0}, 0.25f),
                      Feedback::Alpha([&](float a) { alpha = a; }, 0, 1, 0.5f),
                      Feedback::Shake(2, 5, 0.5f, 0.25f)};
  player.Play();
  EXPECT_EQ(alpha, 0.0f);
  StepSeconds(0.125);
  EXPECT_GT(icon.transform().localScale().x, 1.2f);
  // The shake has a delay of 0.25 s and only half of that has passed.
  EXPECT_EQ(shake.activeShakes(), 0);
  // Playing again mid-punch settles back to the original scale, not the swollen one.
  player.Play();
  StepSeconds(0.25);
  EXPECT_EQ(icon.transform().localScale(), Vector3(1, 1, 1));
  // Now 0.25 s after the second Play, just one shake runs. Had the first Play's pending shake
  // survived, there would be two.
  EXPECT_EQ(shake.activeShakes(), 1);
  StepSeconds(0.25);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_TRUE(player.isPlaying());  // the shake's half second began 0.25 s after Play
  StepSeconds(0.25);
  // Delay and length add up to 0.25 + 0.5 = 0.75 s, counted from the second Play.
  EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace platform

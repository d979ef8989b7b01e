/*
 * Runs the charge's scale pulse as a routine and switches its Charge on only once the pulse has
 * ended. Awake derives the pulse's scales, OnEnable starts ScaleObject, and OnDisable switches the
 * Charge off again.
 */
#include "powerups/SeismicChargeDeploy.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Keyboard.h"
#include "powerups/Charge.h"
#include "powerups/PowerUpFeedbacks.h"

namespace quorvel {

using namespace platform;

namespace {
constexpr Vector3 kRingStartScale{0.1f, 0.1f, 1};
constexpr Key kReplayKey = Key::L;  // replays the pulse on a charge that is out
}  // namespace

void SeismicChargeDeploy::Awake() {
  const float z = transform().localScale().z;
  zeroScale = {0, 0, z};
  firstScale = {scale1, scale1, z};
  secondScale = {scale2, scale2, z};
  transform().SetLocalScale(zeroScale);
}

void SeismicChargeDeploy::OnEnable() {
  chargeSprite->SetLocalScale({1, 1, 1});
  StartRoutine(ScaleObject());
  PowerUpFeedbacks::Instance.Call(&PowerUpFeedbacks::TriggerSeismic);
}

void SeismicChargeDeploy::Update() {
  // isScaling keeps a key press from starting a second pulse that would write the same scale.
  if (Keyboard::GetKeyDown(kReplayKey) && !isScaling) StartRoutine(ScaleObject());
}

void SeismicChargeDeploy::OnDisable() {
  charge->SetEnabled(false);
}

Routine SeismicChargeDeploy::ScaleObject() {
  isScaling = true;
  // With duration at 1, each phase takes 0.5 s and the four together about 2 s.
  const float h = duration * 0.5f;
  co_await Scale(zeroScale, firstScale, h);
  co_await Scale(firstScale, zeroScale, h);
  co_await Scale(zeroScale, secondScale, h);
  co_await Scale(secondScale, zeroScale, h);
  charge->SetEnabled(true);
  transform().SetLocalScale(kRingStartScale);
  isScaling = false;
}

Routine SeismicChargeDeploy::Scale(Vector3 start, Vector3 end, float d) {
  float t = 0;
  while (t < d) {
    transform().SetLocalScale(math::Lerp(start, end, math::Clamp01(t / d)));
    t += Time::deltaTime();
    co_await NextFrame{};
  }
  // The loop ends without writing the scale for t = d, so the exact end is set here; with d at 0
  // this is the only write.
  transform().SetLocalScale(end);
}

}  // namespace quorvel

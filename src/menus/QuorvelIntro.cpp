/*
 * Drives two things side by side: Update sweeps the hue, while a chain of two routines handles the
 * curtain, the title and the scene load. They meet in blocked_, which the second routine sets to
 * end the sweep.
 */
#include "menus/QuorvelIntro.h"

#include <string>

#include "menus/Curtain.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/render/PostProcessVolume.h"

namespace quorvel {

namespace {

platform::ColorAdjustments& Required(platform::ColorAdjustments* adjustments) {
  if (!adjustments)
    throw platform::MissingReference(
        "QuorvelIntro: the volume's profile has no colour adjustments");
  return *adjustments;
}

}  // namespace

float QuorvelIntro::HueAt(float t) const {
  // PingPong climbs to its length and falls back: at speed 1 the hue is 90 at t = 90, 180 at t =
  // 180 and 90 again at t = 270.
  return hueShiftMin + platform::math::PingPong(t * bounceSpeed, hueShiftMax - hueShiftMin);
}

void QuorvelIntro::Start() {
  colorAdjustments_ = volume->profile.TryGetColorAdjustments();
  StartRoutine(ImageRoutine());
}

void QuorvelIntro::Update() {
  if (blocked_) return;
  Required(colorAdjustments_).hueShift = HueAt(platform::Time::time());
}

platform::Routine QuorvelIntro::ImageRoutine() {
  co_await CurtainFade(blackBackground, fadeRoutine, FadeDirection::Out, FadeClock::Scaled);
  titleText->SetActive(true);
  StartRoutine(FadeOutRoutine());
}

platform::Routine QuorvelIntro::FadeOutRoutine() {
  co_await platform::Seconds{kTitleHold};
  co_await CurtainFade(blackBackground, fadeRoutine, FadeDirection::In, FadeClock::Scaled);
  // Must be set before the reset below, or Update would overwrite the 0 with the sweep's next
  // value.
  blocked_ = true;
  co_await platform::Seconds{kFrozenHue};
  Required(colorAdjustments_).hueShift = 0;
  platform::SceneManager::LoadScene(std::string(kGameScene));
}

}  // namespace quorvel

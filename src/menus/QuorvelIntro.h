#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Image;
class PostProcessVolume;
struct ColorAdjustments;
}  // namespace platform

namespace quorvel {

// The title intro: lifts the curtain while the post-processing hue sweeps back and forth, shows
// the title, holds, darkens the curtain, freezes the hue, resets it to 0 and loads the game.
// Every wait runs on scaled time; nothing here takes input.
class QuorvelIntro : public platform::Component {
 public:
  static constexpr std::string_view kGameScene = "MainGame";
  static constexpr float kTitleHold = 1.3f;
  static constexpr float kFrozenHue = 0.4f;

  platform::Ref<platform::PostProcessVolume> volume;
  float bounceSpeed = 1.0f;
  platform::Ref<platform::Image> blackBackground;
  float fadeRoutine = 0;  // seconds of each curtain fade
  platform::Ref<platform::GameObject> titleText;

  [[nodiscard]] bool blocked() const { return blocked_; }
  [[nodiscard]] platform::ColorAdjustments* colorAdjustments() const { return colorAdjustments_; }

  // The sweep: hueShiftMin + ping-pong(t × bounceSpeed) over the span of the bounds, t the scaled
  // seconds since the application started.
  [[nodiscard]] float HueAt(float t) const;

  void Start() override;
  void Update() override;

 private:
  static constexpr float hueShiftMin = 0;
  static constexpr float hueShiftMax = 180;

  platform::Routine ImageRoutine();
  platform::Routine FadeOutRoutine();

  platform::ColorAdjustments* colorAdjustments_ = nullptr;
  bool blocked_ = false;
};

}  // namespace quorvel

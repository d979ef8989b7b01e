#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class FeedbackPlayer;
class GameObject;
class Image;
}  // namespace platform

namespace quorvel {

// The boot logo: plays its feedback players one by one, reveals the logo's text pieces, holds,
// darkens the curtain and loads the title scene. It takes no input and cannot be skipped; every
// wait runs on scaled time.
class LogoIntro : public platform::Component {
 public:
  static constexpr std::string_view kTitleScene = "Quorvel";
  static constexpr float kFeedbackWait = 0.4f;
  static constexpr float kTextWait = 0.15f;
  static constexpr float kHold = 1.2f;

  std::vector<platform::FeedbackPlayer*> intro;  // an entry may be empty
  std::vector<platform::GameObject*> text;       // every entry must be set
  platform::Ref<platform::Image> blackBackground;
  float fadeDuration = 0;

  void Start() override;

 private:
  platform::Routine IntroRoutine();
};

}  // namespace quorvel

/*
 * Plays the boot sequence as a single routine in which each step waits for the one before.
 */
#include "menus/LogoIntro.h"

#include <string>

#include "menus/AlphaFade.h"
#include "menus/Curtain.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/FeedbackPlayer.h"

namespace quorvel {

void LogoIntro::Start() {
  StartRoutine(IntroRoutine());
}

platform::Routine LogoIntro::IntroRoutine() {
  for (std::size_t i = 0; i < intro.size(); ++i) {
    // The wait comes before each player, so the first starts after 0.4 s, and an empty entry still
    // takes its 0.4 s.
    co_await platform::Seconds{kFeedbackWait};
    if (platform::FeedbackPlayer* player = intro[i]) player->Play();
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    co_await platform::Seconds{kTextWait};
    platform::GameObject* piece = platform::At(text, static_cast<std::ptrdiff_t>(i));
    // The exception leaves the routine, so the scene load below is not reached.
    if (!piece) throw platform::MissingReference("LogoIntro text entry " + std::to_string(i));
    piece->SetActive(true);
  }
  co_await platform::Seconds{kHold};
  co_await CurtainFade(blackBackground, fadeDuration, FadeDirection::In, FadeClock::Scaled);
  platform::SceneManager::LoadScene(std::string(kTitleScene));
}

}  // namespace quorvel

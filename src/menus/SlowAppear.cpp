/*
 * Key G drives a reveal that raises the visible character count one by one, while a single alpha
 * serves the whole text. That alpha reaches 1 during the first character, so later ones skip the
 * fade loop.
 */
#include "menus/SlowAppear.h"

#include "platform/core/Time.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Text.h"

namespace quorvel {

void SlowAppear::Start() {
  tmpText->SetAlpha(0);
}

void SlowAppear::Update() {
  if (!platform::Keyboard::GetKeyDown(platform::Key::G)) return;
  if (isAnimating_) {
    // Stopping comes first, or the old routine would go on writing the count and alpha beside the
    // new one.
    StopAllRoutines();
    ResetTextVisibility();
  }
  StartRoutine(AppearLetters());
}

void SlowAppear::ResetTextVisibility() {
  tmpText->maxVisibleCharacters = 0;
  tmpText->SetAlpha(0);
}

platform::Routine SlowAppear::AppearLetters() {
  isAnimating_ = true;
  const int n = tmpText->characterCount();
  for (int i = 0; i < n; ++i) {
    tmpText->maxVisibleCharacters = i + 1;
    float opacity = tmpText->color.a;
    while (tmpText->color.a < 1) {
      // A speed of 0 or less shows the character at once rather than dividing by it.
      opacity = appearSpeed > 0 ? opacity + platform::Time::deltaTime() / appearSpeed : 1.0f;
      tmpText->SetAlpha(opacity);
      co_await platform::NextFrame{};
    }
    co_await platform::Seconds{kLetterWait};
  }
  isAnimating_ = false;
}

}  // namespace quorvel

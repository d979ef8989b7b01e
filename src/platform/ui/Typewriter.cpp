/*
 * Update turns the time gathered so far into a whole number of characters and writes it to the
 * text's limit until the character count is reached.
 */
#include "platform/ui/Typewriter.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace platform {

void Typewriter::Awake() {
  if (!text) text = gameObject().GetComponent<Text>();
}

void Typewriter::OnEnable() {
  if (playOnEnable) Restart();
}

void Typewriter::Restart() {
  elapsed_ = 0;
  typing_ = true;
  if (text) text->maxVisibleCharacters = 0;
}

void Typewriter::Finish() {
  // Cleared before the event is raised, so a listener may call Restart and typing goes on.
  typing_ = false;
  if (text) text->maxVisibleCharacters = Text::kUnlimited;
  onFinished.Invoke();
}

void Typewriter::Update() {
  if (!typing_ || !text) return;
  elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // At 30 per second with a 0.5 s delay, 0.65 s gives 4.5, so 4 letters.
  const float shown = std::max(0.0f, elapsed_ - startDelay) * charactersPerSecond;
  const int n = static_cast<int>(std::floor(shown));
  if (n >= text->characterCount())
    Finish();
  else
    text->maxVisibleCharacters = n;
}

}  // namespace platform

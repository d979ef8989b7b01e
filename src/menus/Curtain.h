#pragma once

#include "menus/AlphaFade.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
}

namespace quorvel {

// A fade of a full-screen curtain image: its colour is read once when the fade begins and only
// the alpha moves, so the curtain keeps the red, green and blue the scene gave it.
[[nodiscard]] platform::Routine CurtainFade(platform::Ref<platform::Image> curtain, float duration,
                                            FadeDirection direction, FadeClock clock);

}  // namespace quorvel

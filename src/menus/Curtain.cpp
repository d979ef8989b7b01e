/*
 * Adapts AlphaFade to an image through a setter that rewrites the whole colour, taking only the
 * alpha from the fade.
 */
#include "menus/Curtain.h"

#include "platform/ui/Image.h"

namespace quorvel {

platform::Routine CurtainFade(platform::Ref<platform::Image> curtain, float duration,
                              FadeDirection direction, FadeClock clock) {
  const platform::Color read = curtain->color;
  co_await AlphaFade(
      [curtain, read](float a) { curtain->color = platform::Color(read.r, read.g, read.b, a); },
      duration, direction, clock);
}

}  // namespace quorvel

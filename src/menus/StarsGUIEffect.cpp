/*
 * Starts the assigned feedback on activation; with none assigned, nothing happens.
 */
#include "menus/StarsGUIEffect.h"

#include "platform/render/FeedbackPlayer.h"

namespace quorvel {

void StarsGUIEffect::OnEnable() {
  if (scaleFeedback) scaleFeedback->Play();
}

}  // namespace quorvel

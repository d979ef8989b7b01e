/*
 * Plays the screen feedbacks, skipping an unset one, and toggles alphaGroup, which must be set:
 * TriggerSeismic makes it non-interactable and RestorePause makes it interactable again.
 */
#include "powerups/PowerUpFeedbacks.h"

#include "platform/render/FeedbackPlayer.h"
#include "platform/ui/CanvasGroup.h"

namespace quorvel {

void PowerUpFeedbacks::TriggerGrain() {
  if (singularityGrain) singularityGrain->Play();
}

void PowerUpFeedbacks::TriggerBloom() {
  if (shieldBloom) shieldBloom->Play();
}

void PowerUpFeedbacks::TriggerSeismic() {
  if (seismic) seismic->Play();
  alphaGroup->interactable = false;
}

void PowerUpFeedbacks::RestorePause() {
  alphaGroup->interactable = true;
}

}  // namespace quorvel

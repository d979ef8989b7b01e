/*
 * Overlapping calls run side by side on the one record.
 */
#include "hazards/Eventor.h"

namespace quorvel {

void Eventor::TriggerAsteroidsRain() {
  StartRoutine(blueAsteroids.LooperRoutine());
}

}  // namespace quorvel

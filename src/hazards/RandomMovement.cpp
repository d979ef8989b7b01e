/*
 * One endless routine awaits a flight and then a wait, while each arrival starts the scream as a
 * separate routine. The scream is not awaited, so it runs during the wait and, if it lasts longer,
 * into the next flight.
 */
#include "hazards/RandomMovement.h"

#include <string>

#include "assets/SoundNames.h"
#include "hazards/Eventor.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "services/AudioAlchemist.h"

namespace quorvel {

using namespace platform;

void RandomMovement::OnEnable() {
  // The wandering begins with the first switch-on only.
  if (started_) return;
  started_ = true;
  if (!points.empty()) StartRoutine(MoveToRandomPoints());
}

void RandomMovement::OnDisable() {
  StopAllRoutines();
}

Routine RandomMovement::MoveToRandomPoints() {
  for (;;) {
    // The draw does not exclude the current way point. If it comes up again, the flight ends at
    // once and the boss screams again on the spot.
    const int index = Random::Range(0, static_cast<int>(points.size()));
    targetPoint = At(points, index);
    if (!targetPoint) throw MissingReference("way point " + std::to_string(index) + " is not set");
    // The position is read once, so a way point that moves during the flight is not followed.
    co_await MoveToTarget(targetPoint->position());
    co_await Seconds{waitTime};
  }
}

Routine RandomMovement::MoveToTarget(Vector3 targetPosition) {
  while (Distance(transform().position(), targetPosition) > kArrivalDistance) {
    transform().SetPosition(
        math::MoveTowards(transform().position(), targetPosition, moveSpeed * Time::deltaTime()));
    co_await NextFrame{};
  }
  // Closes the last gap, which can be up to kArrivalDistance.
  transform().SetPosition(targetPosition);
  if (mat) StartRoutine(AnimateMaterialProperty());
}

Routine RandomMovement::AnimateMaterialProperty() {
  const float half = lerpDuration * 0.5f;
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlayRandomSoundFromGroup,
                                SoundGroups::kBossScream);
  float elapsed = 0;
  while (elapsed < half) {
    mat->SetFloat(propertyName, math::Clamp01(elapsed / half));
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  hazardEventor->TriggerAsteroidsRain();
  // The rising loop ends before it writes a full 1, so the peak is set here; the 0 after the
  // falling loop is needed for the same reason.
  mat->SetFloat(propertyName, 1);
  elapsed = 0;
  while (elapsed < half) {
    mat->SetFloat(propertyName, 1 - math::Clamp01(elapsed / half));
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  mat->SetFloat(propertyName, 0);
}

}  // namespace quorvel

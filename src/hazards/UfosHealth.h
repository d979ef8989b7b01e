#pragma once

#include <string>

#include "hazards/Health.h"
#include "services/Tags.h"

namespace platform {
class AudioSource;
}

namespace quorvel {

class UfoMovements;

// A UFO's hits and death: bullets wear it down, the ship's hyperspace collider destroys it at
// once. Its death scores, sounds, shakes the camera, silences the seeker's hum and leaves the
// drop of the kinds that carry one.
class UfosHealth : public Health {
 public:
  enum class State { Alive = 0, Destroyed = 1 };

  State state = State::Alive;
  int scorePerDestroyed = 0;
  platform::Ref<UfoMovements> ufoMovement;
  platform::Ref<platform::AudioSource> audioSource;  // the seeker's hum (seekers only)
  std::string destroyedSound;
  PoolObjectType spawnThisAfterDestroyed = PoolObjectType::Yellow_Stars;  // jumpers, bonussers
  float magnitud = 0;
  float roughness = 0;

  void AdjustComponents() override;
  void DestroyObject() override;
  // The seismic charge reached it.
  void DestroyedByCharge() { DestroyObject(); }

  void Update() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // The tags of what its trigger call acts on.
  static constexpr std::string_view kTriggerTagList[] = {Tags::kBullet, Tags::kGod};
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return kTriggerTagList; }
};

}  // namespace quorvel

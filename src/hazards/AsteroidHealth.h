#pragma once

#include "hazards/Health.h"
#include "services/Tags.h"

namespace platform {
class GameObject;
}

namespace quorvel {

class AsteroidsMovement;
class AsteroidsSucker;

// An asteroid's hits and death: bullets wear it down, the black hole and (when it is so made)
// explosion particles destroy it at once. Its death scores, splits it into smaller pieces,
// sounds by its kind and shakes the camera.
class AsteroidHealth : public Health {
 public:
  // Selects the explosion sound, nothing else.
  enum class AsteroidType { Red = 0, Smaller = 1, Ultra = 2, Hyper = 3 };
  enum class State { Alive = 0, Destroyed = 1 };

  AsteroidType asteroidType = AsteroidType::Red;
  State state = State::Alive;
  platform::Ref<AsteroidsMovement> asteroidsMovement;
  AsteroidsSucker* sucker = nullptr;                        // may be empty
  PoolObjectType hazard = PoolObjectType::Orange_Asteroid;  // kind of the split pieces
  float spawnMore = 0;  // pieces: the smallest whole number not below it
  int scorePerDestroyed = 0;
  float magnitud = 0;
  float roughness = 0;
  bool affectedByParticles = false;

  void AdjustComponents() override;
  void DestroyObject() override;
  void DamageObject() override;
  // The seismic charge reached it.
  void DestroyedByCharge() { DestroyObject(); }

  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // The tags of what its trigger call acts on.
  static constexpr std::string_view kTriggerTagList[] = {Tags::kBullet, Tags::kSingularity};
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return kTriggerTagList; }
  void OnParticleCollision(platform::GameObject& other) override;
};

}  // namespace quorvel

#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {
class CameraShake;
class Engine;
class FeedbackPlayer;
class GameObject;
class Scene;
class Text;
class Transform;
}  // namespace platform

namespace quorvel {

class Emitter;
class Eventor;
class ObjectPooler;

// The layer of everything that keeps a wave alive: asteroids, UFOs and the special hazard.
inline constexpr int kHazardLayer = 8;
inline constexpr const char* kHazardLayerName = "Hazards";
inline constexpr const char* kHazardsPoolGroup = "Hazards";

// What every destructible hazard shares: it waits this long after its death for its explosion to
// play out; its collider is a little smaller than its picture (grazing an outline is forgiven);
// a white flash goes off under its explosion.
inline constexpr float kHazardBackToPool = 1.2f;
inline constexpr float kHazardColliderShare = 0.85f;
inline constexpr platform::Color kCoreFlashColor{1, 1, 1, 0.9f};

// Template names of the rocks; pooled copies are named after them with "(Clone)".
inline constexpr const char* kUltraAsteroidsTemplate = "Ultra Asteroid";
inline constexpr const char* kHyperAsteroidTemplate = "Hyper Asteroid";
inline constexpr const char* kRedAsteroidTemplate = "Red Asteroid";
inline constexpr const char* kOrangeAsteroidTemplate = "Orange Asteroid";
inline constexpr const char* kYellowAsteroidTemplate = "Yellow Asteroid";
inline constexpr const char* kGreenAsteroidsTemplate = "Green Asteroid";
inline constexpr const char* kBlueAsteroidsTemplate = "Blue Asteroid";
inline constexpr const char* kAsteroidsRainTemplate = "Asteroids Rain";

// Registers the templates of every rock kind and of the special hazard (and their pictures).
void RegisterHazardTemplates(platform::Engine& engine);

// Appends the group "Hazards" with a pool entry for every rock kind and the special hazard to
// the scene's pool; the containers are new objects of the scene.
void AddHazardPools(platform::Scene& scene, ObjectPooler& pooler);

// What BuildWaveSpawner made.
struct WaveSpawner {
  platform::GameObject* root = nullptr;  // "Emitter": the wave machine and its spawn points
  Emitter* emitter = nullptr;
  Eventor* eventor = nullptr;
  platform::Text* banner = nullptr;
  platform::FeedbackPlayer* bannerFeed = nullptr;
  std::vector<platform::Transform*> spawnPoints;  // around the edge of the field
  std::vector<platform::Transform*> rainPoints;   // beyond the edge, for the rain
};

// Builds the wave machine with its ten tuned challenges, its spawn points, the hazard layer and
// check box, the wave banner (a text on a canvas of its own) and the rain's Eventor.
WaveSpawner BuildWaveSpawner(platform::Scene& scene);

// Adds the shake that destructions use to the camera object.
platform::CameraShake& AddCameraShake(platform::GameObject& camera);

}  // namespace quorvel

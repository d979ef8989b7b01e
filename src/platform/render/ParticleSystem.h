#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"

namespace platform {

class WorldRenderer;

// A value picked uniformly between min and max each time (a constant when they are equal).
struct MinMaxFloat {
  float min = 0, max = 0;
  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: reads as a constant
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  [[nodiscard]] float Pick() const;
};

// CPU particles: emitted in bursts and at a rate over the system's cycle, flying straight from
// a circle or a cone, each coloured start colour × the colour-over-lifetime gradient at its age.
// Play, Stop and Clear act on the systems below this one too, like emitter groups expect.
// With collision on, each particle asks the installed query what it touches and sends
// OnParticleCollision to every component of both sides: the touched object's get this system's
// object, this object's get the touched object.
class ParticleSystem : public Component {
 public:
  enum class SimulationSpace { Local, World };
  enum class EmitterShape { Circle, Cone };
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 10;
  };
  struct Particle {
    Vector2 position;  // world units, in the simulation space
    Vector2 velocity;
    float age = 0, lifetime = 1;
    float size = 0.1f;
    Color startColor = Color::white();
    GameObject* lastHit = nullptr;  // a particle reports each object once in a row
  };
  struct Collision {
    bool enabled = false;
    float radiusScale = 1;   // particle radius = size / 2 × radiusScale
    int collidesWith = ~0;   // layer mask handed to the query
    float lifetimeLoss = 0;  // fraction of its lifetime a particle loses per hit (1 kills)
  };
  // Fills hits with the objects a circle touches; installed by the physics.
  using CollisionQuery = std::function<void(Vector2 centre, float radius, int layerMask,
                                            std::vector<GameObject*>& hits)>;
  static void SetCollisionQuery(CollisionQuery query);

  ParticleSystem();
  ~ParticleSystem() override;

  // Main settings.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  MinMaxFloat startLifetime{1.0f};
  MinMaxFloat startSpeed{2.0f};
  MinMaxFloat startSize{0.1f};
  Color startColor = Color::white();
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  // Emission.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  // Shape: a circle of radius (particles fly outward from the centre), or a cone along the
  // object's up axis spreading angle degrees to each side from a disc of radius.
  EmitterShape shape = EmitterShape::Circle;
  float shapeRadius = 0.1f;
  float shapeAngle = 25;
  // Colour over lifetime: multiplies the start colour; replace it freely.
  Gradient colorOverLifetime;
  Collision collision;
  // Drawing.
  std::shared_ptr<Material> sharedMaterial;
  int sortingOrder = 0;

  void Play(bool withChildren = true);
  // Stops emitting; live particles fly out their lives unless clear is set.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Makes room for maxParticles now (a pooled copy does it when it is made), or else the
  // first emission does.
  void ReserveParticles();
  // Emits count particles at once, whether playing or not.
  void Emit(int count);
  // Playing from Play until Stop, or until a non-looping cycle ended and its last particle died.
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isEmitting() const { return emitting_; }
  [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
  [[nodiscard]] std::span<const Particle> particles() const { return particles_; }
  [[nodiscard]] float time() const { return cycleTime_; }
  [[nodiscard]] std::uint64_t creationIndex() const { return creation_; }

  // Advances the simulation by dt seconds (the frame does this in LateUpdate).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class WorldRenderer;
  void PlaySelf();
  void EmitOne();
  void Collide(Particle& p);
  template <class F>
  void ForHierarchy(bool withChildren, F&& fn);

  std::vector<Particle> particles_;
  std::vector<GameObject*> hits_;
  bool playing_ = false, emitting_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  std::size_t nextBurst_ = 0;
  std::uint64_t creation_;
  WorldRenderer* registry_ = nullptr;
  int registryIndex_ = -1;
};

}  // namespace platform

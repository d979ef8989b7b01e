/*
 * Emits, moves, collides and retires particles held by value in one unordered list. LateUpdate
 * passes a time step to Simulate, which ages and moves the living, then collides them, then emits,
 * so a new particle first moves on the following step. Play, Stop and Clear reach the systems of
 * child objects through ForHierarchy. After emission ends, playing_ stays true until the last
 * particle has died.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/internal/Guard.h"
#include "platform/render/WorldRenderer.h"

namespace platform {

namespace {

// Room for the objects one particle touches at once, kept between particles.
constexpr std::size_t kExpectedHits = 16;

// The current engine's query.
struct ParticleQuery {
  ParticleSystem::CollisionQuery query;
};
// Returned by reference so that SetCollisionQuery can write through it. While it is empty,
// Simulate skips collisions.
ParticleSystem::CollisionQuery& Query() {
  return EngineRegistry::Current().Get<ParticleQuery>().query;
}

}  // namespace

float MinMaxFloat::Pick() const {
  // Equal bounds draw no random number, so a constant value leaves the random sequence where it
  // was.
  return min == max ? min : Random::Range(min, max);
}

void ParticleSystem::SetCollisionQuery(CollisionQuery query) {
  Query() = std::move(query);
}

ParticleSystem::ParticleSystem() : creation_(WorldRenderer::NextCreationIndex()) {}

ParticleSystem::~ParticleSystem() {
  if (registry_) registry_->Remove(*this);
}

template <class F>
void ParticleSystem::ForHierarchy(bool withChildren, F&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  // Depth first over the object and its children, without collecting them first.
  auto visit = [&fn](auto& self, GameObject& o) -> void {
    // These loops run over the live component and child lists, so fn must not add or remove
    // either.
    for (const auto& c : o.components())
      if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && !ps->destroyed()) fn(*ps);
    for (Transform* child : o.transform().children()) self(self, child->gameObject());
  };
  visit(visit, gameObject());
}

void ParticleSystem::Play(bool withChildren) {
  ForHierarchy(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
  // A system that has stopped emitting but still has living particles gets past this check: it
  // begins a new cycle and the old particles live on.
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
  // Bursts in time order; an insertion sort is stable and needs no buffer.
  for (size_t i = 1; i < bursts.size(); ++i)
    for (size_t k = i; k > 0 && bursts[k].time < bursts[k - 1].time; --k)
      std::swap(bursts[k], bursts[k - 1]);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForHierarchy(withChildren, [clear](ParticleSystem& ps) {
    ps.emitting_ = false;
    if (clear) ps.particles_.clear();
    // Without clear, the remaining particles finish their lives, and Simulate ends playing_ after
    // the last one.
    ps.playing_ = !ps.particles_.empty();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForHierarchy(withChildren, [](ParticleSystem& ps) {
    ps.particles_.clear();
    if (!ps.emitting_) ps.playing_ = false;
  });
}

void ParticleSystem::ReserveParticles() {
  particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
  if (collision.enabled) hits_.reserve(kExpectedHits);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // The first emission reserves room for maxParticles at once, so the list need not grow while
  // playing.
  if (particles_.capacity() == 0) ReserveParticles();
  Particle p;
  Vector2 dir, at;
  if (shape == EmitterShape::Circle) {
    const float a = Random::Range(0.0f, 360.0f);
    dir = math::Rotate({1, 0}, a);
    // The square root spreads starts evenly over the disc: a random 0.25 gives half the radius,
    // and that inner circle holds a quarter of the area.
    at = dir * (shapeRadius * std::sqrt(Random::value()));
  } else {
    const float a = Random::Range(-shapeAngle, shapeAngle);
    dir = math::Rotate({0, 1}, a);
    at = {Random::Range(-shapeRadius, shapeRadius), 0};
  }
  // World particles take the object's position and rotation once, here, and no longer follow it.
  // Local ones stay in object space, which is why Collide transforms them.
  if (simulationSpace == SimulationSpace::World) {
    const Transform& t = transform();
    const float rot = t.rotation();
    at = t.position().xy() + math::Rotate(at, rot);
    dir = math::Rotate(dir, rot);
  }
  p.position = at;
  p.velocity = dir * startSpeed.Pick();
  // The floor keeps the lifetime above zero, so age can be divided by it.
  p.lifetime = std::max(1e-4f, startLifetime.Pick());
  p.size = startSize.Pick();
  p.startColor = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move; the dead are swapped out.
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one still gets its turn in
      // this pass. The order of particles is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.position += p.velocity * dt;
    ++i;
  }
  if (collision.enabled && Query()) {
    for (std::size_t i = 0; i < particles_.size();) {
      Collide(particles_[i]);
      // A hit adds to the age, so particles can die here as well as in the first pass.
      if (particles_[i].age >= particles_[i].lifetime) {
        particles_[i] = particles_.back();
        particles_.pop_back();
        continue;
      }
      ++i;
    }
  }
  // Emission, cut at cycle ends so bursts and the rate follow every cycle of a looping system.
  float remaining = dt;
  while (emitting_ && remaining > 0) {
    const bool cycles = duration > 0;
    // With duration 1 and cycleTime_ 0.9, a dt of 0.3 is split into 0.1 to finish the cycle and
    // 0.2 in the next one.
    const float step = cycles ? std::min(remaining, duration - cycleTime_) : remaining;
    emitCarry_ += rateOverTime * step;
    // Only whole particles come out and the fraction is carried: a rate of 10 with steps of 0.016
    // adds 0.16 each time, so the first appears on the seventh step.
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    cycleTime_ += step;
    remaining -= step;
    // The comparison includes equality, so a burst at 0 fires on the first step and one at the
    // very end fires before the cycle wraps. nextBurst_ keeps each to once a cycle.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_)
      Emit(bursts[nextBurst_++].count);
    // Without a duration there are no cycles: a system that does not loop emits for a single step,
    // and a looping one keeps its rate but fires its bursts once.
    if (!cycles && !looping) emitting_ = false;
    if (cycles && cycleTime_ >= duration) {
      if (looping) {
        cycleTime_ = 0;
        nextBurst_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Collide(Particle& p) {
  Vector2 centre = p.position;
  if (simulationSpace == SimulationSpace::Local)
    centre = transform().TransformPoint(Vector3(p.position)).xy();
  hits_.clear();
  Query()(centre, p.size * 0.5f * collision.radiusScale, collision.collidesWith, hits_);
  GameObject& self = gameObject();
  for (GameObject* other : hits_) {
    // lastHit keeps a particle that overlaps one object for several frames from hitting it on each
    // of them. Only the latest object is remembered, and the pointer is just compared here, never
    // followed.
    if (other == nullptr || other == &self || other == p.lastHit || !other->activeInHierarchy())
      continue;
    p.lastHit = other;
    // The loss is a share of the full lifetime, not of what is left: at 0.5 the second hit kills
    // at the latest.
    p.age += p.lifetime * math::Clamp01(collision.lifetimeLoss);
    // Like contacts, collisions reach every component of both objects, enabled or not. Index
    // loops: a handler may add components.
    for (std::size_t k = 0; k < other->components().size(); ++k) {
      Component& c = *other->components()[k];
      RunGuarded(c, "OnParticleCollision", [&] { c.OnParticleCollision(self); });
    }
    for (std::size_t k = 0; k < self.components().size(); ++k) {
      Component& c = *self.components()[k];
      RunGuarded(c, "OnParticleCollision", [&] { c.OnParticleCollision(*other); });
    }
    if (p.age >= p.lifetime) break;
  }
}

void ParticleSystem::OnEnable() {
  scene().System<WorldRenderer>().Add(*this);
  // Only this system starts here, since a child's system has its own playOnAwake.
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  if (registry_) registry_->Remove(*this);
  emitting_ = playing_ = false;
  particles_.clear();
}

void ParticleSystem::LateUpdate() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace platform

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "services/ObjectPooler.h"
#include "services/PoolInfo.h"
#include "services/PoolObjectType.h"

namespace platform {
class AudioClip;
class CircleCollider2D;
class GameObject;
class ParticleSystem;
class Scene;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

// Small builders the scene files share.

// A sprite of the named shape on the object.
platform::SpriteRenderer& AddSprite(platform::GameObject& object, const char* shape,
                                    platform::Color color, int sortingOrder);

// The clip of a sound effect, made from its recipe the first time the current engine's scenes
// ask for it: building a few objects never waits for every sound of the game.
std::shared_ptr<const platform::AudioClip> EffectClip(std::string_view name);

// A trigger circle of the given radius on the object.
platform::CircleCollider2D& AddTrigger(platform::GameObject& object, float radius);

// A one-shot burst: `count` particles fly out at up to `speed` for up to `life` seconds, up to
// `size` across, fading out.
struct BurstSpec {
  int count = 0;
  float speed = 0;
  float life = 0;
  float size = 0;
};

// A burst of particles on a new child object, played by code.
platform::ParticleSystem& AddBurstEffect(platform::GameObject& parent, const char* name,
                                         platform::Color color, const BurstSpec& burst);

// One pool entry for a template: the copies are named after it and live under a new object of
// the scene named "<template> Pool".
PoolInfo PoolEntry(platform::Scene& scene, const std::string& templateName, PoolObjectType type,
                   int amount);

// A pooled kind with a template builder of its own (kinds that share a builder have a table
// with their own row type).
struct PooledKind {
  const char* templateName = "";
  PoolObjectType type = PoolObjectType::Yellow_Stars;
  void (*build)(platform::GameObject&) = nullptr;
  int poolAmount = 0;
};

// The template builder of a PooledKind row.
inline void BuildPooledKind(platform::GameObject& o, const PooledKind& k) {
  k.build(o);
}

// Appends a pool group with an entry per row of a kind table (rows with `templateName`, `type`
// and `poolAmount`).
template <class Kinds>
void AddPoolGroup(platform::Scene& scene, ObjectPooler& pooler, const char* groupName,
                  const Kinds& kinds) {
  PoolGroups group{groupName, {}};
  for (const auto& k : kinds)
    group.poolInfo.push_back(PoolEntry(scene, k.templateName, k.type, k.poolAmount));
  pooler.poolGroups.push_back(std::move(group));
}

// Registers a template per row of a kind table, each built by `build(object, row)`; the rows
// must outlive the engine (tables of the scene files are static).
template <class Kinds, class Build>
void RegisterKinds(platform::Engine& engine, const Kinds& kinds, Build build) {
  for (const auto& k : kinds)
    engine.RegisterTemplate(k.templateName, [&k, build](platform::GameObject& o) { build(o, k); });
}

}  // namespace quorvel

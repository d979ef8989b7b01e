/*
 * Shared builders that add a ready-configured component or child to an object and return it, so
 * callers can adjust it further. Effect clips are the one thing kept between calls, in a
 * per-engine cache.
 */
#include "scenes/SceneKit.h"

#include <unordered_map>

#include "assets/SoundRecipes.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/EngineRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace quorvel {

using namespace platform;

SpriteRenderer& AddSprite(GameObject& object, const char* shape, Color color, int sortingOrder) {
  auto& sr = object.AddComponent<SpriteRenderer>();
  sr.sprite = Sprite::Named(shape);
  sr.color = color;
  sr.sortingOrder = sortingOrder;
  return sr;
}

namespace {

// The effect clips the scene builders made for the current engine.
struct EffectClips {
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> byName;
};

}  // namespace

// try_emplace inserts an empty pointer and reports added only for a new name, so the recipe runs
// once per name and engine, and later calls share the same clip.
std::shared_ptr<const AudioClip> EffectClip(std::string_view name) {
  auto& clips = EngineRegistry::Current().Get<EffectClips>().byName;
  auto [it, added] = clips.try_emplace(std::string(name));
  if (added) it->second = SoundRecipes::MakeEffect(name);
  return it->second;
}

CircleCollider2D& AddTrigger(GameObject& object, float radius) {
  auto& col = object.AddComponent<CircleCollider2D>();
  col.SetRadius(radius);
  col.SetTrigger(true);
  return col;
}

ParticleSystem& AddBurstEffect(GameObject& parent, const char* name, Color color,
                               const BurstSpec& burst) {
  GameObject& o = parent.scene().CreateObject(name, &parent.transform());
  auto& p = o.AddComponent<ParticleSystem>();
  p.looping = false;
  // Neither looping nor self-starting: the effect stays idle until code plays it.
  p.playOnAwake = false;
  p.duration = 0.1f;
  p.rateOverTime = 0;
  p.bursts = {{0, burst.count}};
  p.maxParticles = burst.count;
  // Each range runs from a fraction of the spec's value up to the full value: a life of 0.8 gives
  // 0.4 to 0.8 seconds, a speed of 10 gives 3 to 10.
  p.startLifetime = {burst.life * 0.5f, burst.life};
  p.startSpeed = {burst.speed * 0.3f, burst.speed};
  p.startSize = {burst.size * 0.5f, burst.size};
  p.startColor = color;
  p.shapeRadius = 0.2f;
  // World space leaves flying particles where they are when the parent moves on.
  p.simulationSpace = ParticleSystem::SimulationSpace::World;
  p.colorOverLifetime = Gradient::Between(Color::white(), Color(1, 1, 1, 0));
  p.sortingOrder = 20;
  return p;
}

PoolInfo PoolEntry(Scene& scene, const std::string& templateName, PoolObjectType type, int amount) {
  PoolInfo info;
  info.objectName = templateName;
  info.type = type;
  info.amount = amount;
  info.template_ = templateName;
  info.container = &scene.CreateObject(templateName + " Pool").transform();
  return info;
}

}  // namespace quorvel

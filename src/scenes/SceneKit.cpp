#include "scenes/SceneKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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

ParticleSystem& AddBurstEffect(GameObject& parent, const char* name, Color color, int count,
                               float speed, float life, float size) {
  GameObject& o = parent.scene().CreateObject(name, &parent.transform());
  auto& p = o.AddComponent<ParticleSystem>();
  p.looping = false;
  p.playOnAwake = false;
  p.duration = 0.1f;
  p.rateOverTime = 0;
  p.bursts = {{0, count}};
  p.maxParticles = count;
  p.startLifetime = {life * 0.5f, life};
  p.startSpeed = {speed * 0.3f, speed};
  p.startSize = {size * 0.5f, size};
  p.startColor = color;
  p.shapeRadius = 0.2f;
  p.simulationSpace = ParticleSystem::SimulationSpace::World;
  p.colorOverLifetime = Gradient::Between(Color::white(), Color(1, 1, 1, 0));
  p.sortingOrder = 20;
  return p;
}

}  // namespace quorvel

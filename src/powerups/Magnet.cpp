#include "powerups/Magnet.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "powerups/GrowingRing.h"
#include "powerups/StarSucker.h"
#include "services/ObjectPooler.h"
#include "services/PoolObjectType.h"

namespace quorvel {

using namespace platform;

void Magnet::Awake() {
  const GrowingRing::Picture picture = GrowingRing::Find(transform(), "the magnet ring");
  magnetTransform = picture.transform;
  pulseRenderer = picture.renderer;
  pulseColor = pulseRenderer->color;
  hazards.clear();
}

void Magnet::ReturnMagnetPool() {
  ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(),
                              PoolObjectType::Magnet);
}

// One frame of growth. The frame that ends the ring still runs through to the end, at the
// pool's parking spot with a size of zero, so it finds nothing there.
void Magnet::Update() {
  range += rangeSpeed * Time::deltaTime();
  if (range > rangeMax) {
    range = 0;
    hazards.clear();
    ReturnMagnetPool();
  }
  magnetTransform->SetLocalScale({range, range, 0});
  Vector3 at = transform().position();
  for (const RaycastHit2D& hit : Physics2D::CircleCastAll({at.x, at.y}, range * 0.5f, {0, 0})) {
    Collider2D* c = hit.collider;
    if (!c || std::find(hazards.begin(), hazards.end(), c) != hazards.end()) continue;
    hazards.push_back(c);
    if (auto* sucker = c->gameObject().GetComponent<StarSucker>()) sucker->SetEnabled(true);
  }
  pulseColor.a = GrowingRing::FadeAlpha(range, rangeMax, fadeRange);
  pulseRenderer->color = pulseColor;
}

}  // namespace quorvel

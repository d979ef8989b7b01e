/*
 * Assembles a bullet from its kind; body, trigger and picture come first because the trajectory is
 * handed pointers to all three.
 */
#include "scenes/BulletBuilder.h"

#include <string>

#include "hazards/ObjectBoundaries.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/SceneKit.h"

namespace quorvel {

using namespace platform;

BulletTrajectory& BuildBullet(GameObject& o, const BulletKind& k) {
  o.tag = std::string(k.tag);
  auto& rb = o.AddComponent<Rigidbody2D>();
  auto& col = AddTrigger(o, k.radius);
  GameObject* look = &o;
  if (k.lookRadius > 0 || k.pictureChild) {
    look = &o.scene().CreateObject(k.pictureChild ? k.pictureChild : "Look", &o.transform());
    // The boss's super bullet has a radius 1.6 times its lookRadius, so its child is scaled by
    // 1.6. A pictureChild without lookRadius keeps scale 1, which also avoids a division by zero.
    const float scale = k.lookRadius > 0 ? k.radius / k.lookRadius : 1.0f;
    look->transform().SetLocalScale({scale, scale, 1});
  }
  auto& sr = AddSprite(*look, k.shape, k.color, k.sortingOrder);
  auto& t = o.AddComponent<BulletTrajectory>();
  t.state = k.state;
  t.bulletType = k.type;
  t.rb = &rb;
  t.col = &col;
  t.sr = &sr;
  t.bulletSpeed = k.bulletSpeed;
  t.hideBullet = k.hideBullet;
  o.AddComponent<ObjectBoundaries>().fixedView = true;
  return t;
}

}  // namespace quorvel

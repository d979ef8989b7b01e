#pragma once

#include <string_view>

#include "hazards/BulletTrajectory.h"
#include "platform/core/Math.h"
#include "services/PoolObjectType.h"

namespace platform {
class GameObject;
}

namespace quorvel {

// One pooled bullet kind: its look, its flight and its pool. The ship's bullets, the UFOs' and
// the boss's are all built from one of these.
struct BulletKind {
  const char* templateName = "";
  PoolObjectType type = PoolObjectType::Player_Bullets;
  std::string_view tag = {};  // "Bullet" for the ship's, "Hazard" for what hurts the ship
  BulletTrajectory::State state = BulletTrajectory::State::NoDirection;
  const char* shape = "";
  float radius = 0;  // of the trigger circle
  // When set, the picture goes on a child "Look" scaled from a shape of this radius to `radius`;
  // otherwise it is drawn on the bullet itself at the shape's own size.
  float lookRadius = 0;
  // When set, the picture goes on a child of this name (at the shape's own size unless
  // lookRadius is set too); the colour sets find the ship's bullet pictures on "Sprite".
  const char* pictureChild = nullptr;
  platform::Color color = {};
  int sortingOrder = 11;
  float bulletSpeed = 0;
  float hideBullet = 0;  // seconds before it goes back to the pool
  int poolAmount = 0;
};

// Builds a bullet: a dynamic body, a trigger circle, its picture, the trajectory and the wrap
// around the fixed view.
BulletTrajectory& BuildBullet(platform::GameObject& o, const BulletKind& k);

}  // namespace quorvel

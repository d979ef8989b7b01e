/*
 * Each frame turns the object's offset from its parent and its own rotation by the same angle, so
 * the same side keeps facing the parent. Its z is kept, and a missing parent throws.
 */
#include "hazards/RotationOfBullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace quorvel {

using namespace platform;

void RotationOfBullet::Update() {
  Transform* parent = transform().parent();
  if (!parent) throw MissingReference("RotationOfBullet needs a parent");
  const float degrees = rotationSpeed * Time::deltaTime();
  Vector3 pivot = parent->position();
  Vector3 p = transform().position();
  Vector2 r = math::Rotate({p.x - pivot.x, p.y - pivot.y}, degrees);
  transform().SetPositionAndRotation({pivot.x + r.x, pivot.y + r.y, p.z},
                                     transform().rotation() + degrees);
}

}  // namespace quorvel

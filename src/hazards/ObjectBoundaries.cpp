/*
 * Each frame, moves an object that has left the field to the opposite edge, in viewport or in
 * world coordinates. The position is written only when the wrap changed it.
 */
#include "hazards/ObjectBoundaries.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace quorvel {

using namespace platform;

void ObjectBoundaries::Awake() {
  _camera = Camera::main();
}

float ObjectBoundaries::WrapAxis(float v, float lo, float hi) {
  const float span = hi - lo;
  if (!(span > 0)) return v;  // an empty or inverted rectangle: no wrap on this axis
  // With lo -15 and hi 15, v = 16 gives -15 + Repeat(31, 30) = -14.
  return lo + math::Repeat(v - lo, span);
}

void ObjectBoundaries::Update() {
  Vector3 p = transform().position();
  if (fixedView) {
    if (!_camera) throw MissingReference("ObjectBoundaries has no main camera");
    Vector3 vp = _camera->WorldToViewportPoint(p);
    Vector3 moved = vp;
    // The view spans 0 to 1 on both axes. The tests are strict, so an object put exactly on an
    // edge is not wrapped again.
    if (moved.x < 0) moved.x = 1;
    if (moved.x > 1) moved.x = 0;
    if (moved.y < 0) moved.y = 1;
    if (moved.y > 1) moved.y = 0;
    if (moved == vp) return;  // untouched objects are not written (their bodies keep moving)
    transform().SetPosition(_camera->ViewportToWorldPoint(moved));
    return;
  }
  Vector3 wrapped{WrapAxis(p.x, left, right), WrapAxis(p.y, down, top), p.z};
  if (wrapped == p) return;
  transform().SetPosition(wrapped);
}

}  // namespace quorvel

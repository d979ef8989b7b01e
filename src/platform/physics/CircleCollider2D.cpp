/*
 * Describes a circle as one piece centred on the offset, and reports radius changes through
 * ShapeChanged.
 */
#include "platform/physics/CircleCollider2D.h"

namespace platform {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildPieces(std::vector<ShapePiece>& out) const {
  ShapePiece p;
  p.circle = true;
  p.center = offset();
  p.radius = radius_;
  out.push_back(p);
}

}  // namespace platform

/*
 * Describes a box as one four-point piece around its offset, and reports each size change through
 * ShapeChanged.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace platform {

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildPieces(std::vector<ShapePiece>& out) const {
  // The sign of a size is dropped, which keeps the corners counter-clockwise: {-2, 4} gives half
  // sizes 1 and 2.
  float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
  Vector2 c = offset();
  ShapePiece p;
  p.count = 4;
  p.points[0] = {c.x - hx, c.y - hy};
  p.points[1] = {c.x + hx, c.y - hy};
  p.points[2] = {c.x + hx, c.y + hy};
  p.points[3] = {c.x - hx, c.y + hy};
  out.push_back(p);
}

}  // namespace platform

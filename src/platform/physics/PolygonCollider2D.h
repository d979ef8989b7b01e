#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

// A polygon collider from an outline of points (either winding, not self-crossing), in the
// object's local space. A convex outline of up to 8 points is one piece; a larger convex one is
// split into fans of up to 8 points, and a concave one into triangles.
class PolygonCollider2D : public Collider2D {
 public:
  [[nodiscard]] const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);
  // The convex pieces the outline was split into (offset not applied), for tests and tools.
  [[nodiscard]] const std::vector<ShapePiece>& pieces() const { return pieces_; }

 protected:
  void BuildPieces(std::vector<ShapePiece>& out) const override;

 private:
  void Decompose();

  std::vector<Vector2> points_;
  std::vector<ShapePiece> pieces_;
};

}  // namespace platform

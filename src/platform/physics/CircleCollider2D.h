#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A circle collider: radius in the object's local units, scaled by the larger of its world x and
// y scales.
class CircleCollider2D : public Collider2D {
 public:
  [[nodiscard]] float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildPieces(std::vector<ShapePiece>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform

#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// An axis-aligned box in the object's local space (so it turns and scales with the object).
class BoxCollider2D : public Collider2D {
 public:
  [[nodiscard]] Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  void BuildPieces(std::vector<ShapePiece>& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace platform

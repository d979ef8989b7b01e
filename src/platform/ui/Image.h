#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/internal/MeshKey.h"
#include "platform/ui/internal/UiMesh.h"

namespace platform {

// How a partly filled image shows its fill amount.
enum class FillMethod : std::uint8_t {
  Horizontal,  // fillOrigin 0 left, 1 right
  Vertical,    // fillOrigin 0 bottom, 1 top
  Radial360,   // a pie about the centre; fillOrigin 0 bottom, 1 right, 2 top, 3 left
};

// An interface picture: a vector shape from the shape library drawn into the element's
// rectangle (stretched, or uniformly scaled when preserveAspect), or a plain filled rectangle
// when the sprite is none. fillAmount (0..1) cuts it down by fillMethod; 1 shows it whole.
class Image : public Graphic {
 public:
  Sprite sprite;
  bool preserveAspect = false;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // The neon frame of a plain box (an image without a sprite): a border of borderWidth canvas
  // units inside the rectangle, and around it a soft glow glowWidth wide that shows as far as its
  // control lights it (hover, focus, press).
  Color borderColor = Color::clear();
  float borderWidth = 0;
  float glowWidth = 0;

  void Render(UiRenderContext& ctx, const UiNode& node) override;

  // The triangles of this image in its own space for rect, coloured by color.
  void PopulateMesh(const RectF& rect, Color color, UiMesh& out) const;

 private:
  void BuildWhole(const RectF& rect, Color color, UiMesh& out) const;
  mutable UiMesh whole_;
  // The last mesh drawn, on screen, and what it was made from.
  UiMesh drawn_;
  MeshKey drawnKey_;
};

}  // namespace platform

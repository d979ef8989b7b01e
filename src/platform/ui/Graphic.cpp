/*
 * Works out the colour a graphic draws with and answers hit tests by its rectangle; creating or
 * destroying one reports a layout change.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/internal/Affine2.h"
#include "platform/ui/internal/UiKinds.h"

namespace platform {

Graphic::Graphic() {
  uikind::NoteLayoutChange();
}

Graphic::~Graphic() {
  uikind::NoteLayoutChange();
}

Color Graphic::DrawColor(const UiNode& node, float unscaledTime) const {
  Color c = Material::Shade(material.get(), color * tint_, unscaledTime);
  c.a *= node.alpha;
  return c;
}

bool Graphic::HitTest(Vector2 local, const UiNode& node) const {
  return Contains(node.rect, local);
}

}  // namespace platform

#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/internal/UiKinds.h"

namespace platform {
namespace {
Vector2& Screen() {
  static Vector2 size{1920, 1080};
  return size;
}
std::uint64_t& Generation() {
  static std::uint64_t generation = 1;
  return generation;
}
}  // namespace

Canvas::Canvas() {
  ++Generation();
}

Canvas::~Canvas() {
  ++Generation();
}

std::uint64_t Canvas::generation() {
  return Generation();
}

void Canvas::SetScreenSize(int width, int height) {
  Screen() = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

Vector2 Canvas::screenSize() {
  return Screen();
}

void Canvas::Awake() {
  // Pointer input needs the scene's event system once there is something to point at.
  scene().System<EventSystem>();
}

float Canvas::scaleFactor() const {
  const Vector2 s = Screen();
  const float rw = s.x / std::max(1.0f, referenceResolution.x);
  const float rh = s.y / std::max(1.0f, referenceResolution.y);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
      return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float m = math::Clamp01(matchWidthOrHeight);
      return std::exp2(std::log2(rw) * (1 - m) + std::log2(rh) * m);
    }
  }
}

Vector2 Canvas::size() const {
  const float s = scaleFactor();
  return Screen() / s;
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
  const float s = scaleFactor();
  return {screen.x / s, (Screen().y - screen.y) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const {
  const float s = scaleFactor();
  return {canvas.x * s, Screen().y - canvas.y * s};
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (uikind::First<Canvas>(t->gameObject())) return false;
  return true;
}

}  // namespace platform

/*
 * Converts points between world, viewport and screen space and sums the offsets that effects add
 * to the drawn pose. The screen size is one static value shared by every camera, so a call to
 * SetScreenSize changes all conversions at once. The screen conversions only scale by pixels; the
 * viewport ones they call do the geometry. Enabling a camera adds it to its scene's WorldRenderer,
 * which main() asks for the current one.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/WorldRenderer.h"

namespace platform {

namespace {

struct ScreenSize {
  int width = 1280, height = 720;
};
ScreenSize& Screen() {
  static ScreenSize size;
  return size;
}

}  // namespace

// Null when there is no current scene or it has no WorldRenderer, so callers must check.
Camera* Camera::main() {
  Scene* scene = Scene::Current();
  if (scene == nullptr) return nullptr;
  WorldRenderer* world = scene->FindSystem<WorldRenderer>();
  return world ? world->mainCamera() : nullptr;
}

void Camera::SetScreenSize(int width, int height) {
  // At least one pixel each way: aspect() and ScreenToWorldPoint divide by these.
  Screen() = {std::max(1, width), std::max(1, height)};
}
int Camera::screenWidth() {
  return Screen().width;
}
int Camera::screenHeight() {
  return Screen().height;
}

float Camera::aspect() const {
  return static_cast<float>(screenWidth()) / static_cast<float>(screenHeight());
}

// Takes the camera's position off, turns back by its rotation, then scales. With orthographicSize
// 5 and no rotation, a point 5 units above the centre gives y = 5 / 10 + 0.5 = 1, the top edge.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 cam = transform().position();
  const Vector2 local = math::Rotate({world.x - cam.x, world.y - cam.y}, -transform().rotation());
  // Keeps a size of zero or less from dividing by zero or flipping the result.
  const float h = std::max(orthographicSize, 1e-6f);
  return {local.x / (2 * h * aspect()) + 0.5f, local.y / (2 * h) + 0.5f, world.z - cam.z};
}

// The steps of WorldToViewportPoint in reverse: scale, turn, then move.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector3 cam = transform().position();
  const Vector2 local{(viewport.x - 0.5f) * 2 * orthographicSize * aspect(),
                      (viewport.y - 0.5f) * 2 * orthographicSize};
  const Vector2 w = math::Rotate(local, transform().rotation());
  return {cam.x + w.x, cam.y + w.y, cam.z + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint({screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z});
}

// A source that calls again replaces its entry, so an effect can call this every frame without its
// offsets piling up.
void Camera::SetEffectOffset(const void* source, Vector2 offset, float degrees) {
  for (Effect& e : effects_) {
    if (e.source == source) {
      e.offset = offset;
      e.degrees = degrees;
      return;
    }
  }
  effects_.push_back({source, offset, degrees});
}

void Camera::ClearEffectOffset(const void* source) {
  std::erase_if(effects_, [source](const Effect& e) { return e.source == source; });
}

Vector2 Camera::renderPosition() const {
  Vector2 p = transform().position().xy();
  for (const Effect& e : effects_) p += e.offset;
  return p;
}

float Camera::renderRotation() const {
  float r = transform().rotation();
  for (const Effect& e : effects_) r += e.degrees;
  return r;
}

void Camera::OnEnable() {
  scene().System<WorldRenderer>().Add(*this);
}
void Camera::OnDisable() {
  if (registry_) registry_->Remove(*this);
}
// Takes out a camera that is destroyed while registry_ is still set.
Camera::~Camera() {
  if (registry_) registry_->Remove(*this);
}

}  // namespace platform

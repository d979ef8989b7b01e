#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class WorldRenderer;

// An orthographic view of the world: centred on its object, turned with it, showing
// orthographicSize world units above and below the centre and as much across as the screen's
// aspect allows. Conversions work headless against the screen size the platform set (the
// window's, or 1280×720). Viewport: 0..1 from the bottom-left; screen: pixels from the
// bottom-left; the third coordinate is the depth in front of the camera (world z − camera z).
class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float orthographicSize = 5;
  Color backgroundColor{0.01f, 0.01f, 0.03f, 1};

  // The enabled camera tagged "MainCamera" in the current scene, else its first enabled camera.
  [[nodiscard]] static Camera* main();

  static void SetScreenSize(int width, int height);
  [[nodiscard]] static int screenWidth();
  [[nodiscard]] static int screenHeight();
  [[nodiscard]] int pixelWidth() const { return screenWidth(); }
  [[nodiscard]] int pixelHeight() const { return screenHeight(); }
  [[nodiscard]] float aspect() const;

  [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
  [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;

  // Camera effects (shakes, impulses) each keep one offset, keyed by their address. They move
  // only the picture: the conversions above use the camera's own pose.
  void SetEffectOffset(const void* source, Vector2 offset, float degrees);
  void ClearEffectOffset(const void* source);
  [[nodiscard]] Vector2 renderPosition() const;
  [[nodiscard]] float renderRotation() const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  friend class WorldRenderer;
  struct Effect {
    const void* source;
    Vector2 offset;
    float degrees;
  };
  std::vector<Effect> effects_;
  WorldRenderer* registry_ = nullptr;
  int registryIndex_ = -1;
};

}  // namespace platform

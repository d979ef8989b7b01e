#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"

namespace platform {

// How a canvas turns its reference resolution into a scale for the actual screen.
enum class ScreenMatchMode : std::uint8_t {
  MatchWidthOrHeight,  // blend of the width and height ratios by matchWidthOrHeight (0..1)
  Expand,              // the smaller ratio: the whole reference area stays on screen
  Shrink,              // the larger ratio: the reference area covers the screen
};

// A screen-space interface root. Everything under its object that has a RectTransform is laid
// out in canvas units: the reference resolution scaled to the screen, y up from the bottom-left.
// Canvases draw after the world, in sortingOrder (then creation order), later ones in front.
// A Canvas under another canvas is just a container of the outer one.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;

  Canvas();
  ~Canvas() override;

  void Awake() override;

  // Canvas units to pixels for the current screen.
  [[nodiscard]] float scaleFactor() const;
  // The canvas' extent in canvas units.
  [[nodiscard]] Vector2 size() const;
  [[nodiscard]] Vector2 ScreenToCanvas(Vector2 screen) const;
  [[nodiscard]] Vector2 CanvasToScreen(Vector2 canvas) const;
  // True for a canvas with no canvas above it.
  [[nodiscard]] bool isRootCanvas() const;

  // The output every canvas covers, in pixels. The interface renderer sets it from its backend
  // each frame; headless it stays at the reference 1920×1080 unless a test sets it.
  static void SetScreenSize(int width, int height);
  [[nodiscard]] static Vector2 screenSize();
  // Changes whenever a canvas is made or freed anywhere: lists of canvases kept between
  // frames are made again when it moved.
  [[nodiscard]] static std::uint64_t generation();
};

}  // namespace platform
